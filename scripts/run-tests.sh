#!/usr/bin/env bash
# Builds everything and runs every test. With --sanitize: a separate ASan+UBSan build.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
BUILD=build; EXTRA=()
if [ "${1:-}" = "--sanitize" ]; then
  BUILD=build-asan; EXTRA=(-DSTABLEMATE_SANITIZE=ON -DSTABLEMATE_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug)
fi
JOBS=$(nproc)
cmake -S . -B "$BUILD" -G Ninja "${EXTRA[@]}" >/dev/null
cmake --build "$BUILD" -j "$JOBS"
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
ctest --test-dir "$BUILD" -j "$JOBS" --output-on-failure
