#!/usr/bin/env bash
# Builds the game and runs it in the desktop host on the sample assets.
# Any arguments go to the host, e.g. --seconds 10 or --frame-size 2160x1080.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja >/dev/null
cmake --build build -j "$(nproc)" --target stablemate
exec ./build/stablemate --assets assets "$@"
