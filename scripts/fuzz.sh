#!/usr/bin/env bash
# Builds the loader fuzz targets (clang, libFuzzer, ASan + UBSan) and runs each for a bounded
# time, seeded with the test fixtures and the sample assets. Fails on any finding; a finding's
# input is kept under build-fuzz/findings/.
#   FUZZ_SECONDS  seconds per target (default 60)
#   FUZZ_JOBS     targets run at once (default: the number of cores)
#   FUZZ_TARGETS  a subset, e.g. "config layout" (default: all)
# About 2 minutes of build on 8 cores plus FUZZ_SECONDS for every FUZZ_JOBS targets.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
SECONDS_EACH=${FUZZ_SECONDS:-60}
JOBS=${FUZZ_JOBS:-$(nproc)}
TARGETS=${FUZZ_TARGETS:-"config layout skeleton armature frames particles image script"}
BUILD=build-fuzz

cmake -S . -B "$BUILD" -G Ninja -DCMAKE_CXX_COMPILER=clang++-14 -DSTABLEMATE_FUZZ=ON \
      -DSTABLEMATE_TESTS=OFF -DSTABLEMATE_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD" -j "$(nproc)"

# Seeds: each target's own files from the fixtures and assets, small enough to mutate fast.
SEEDS="$BUILD/seeds"
rm -rf "$SEEDS" "$BUILD/findings" "$BUILD/logs" "$BUILD/tmp"
mkdir -p "$BUILD/findings" "$BUILD/logs" "$BUILD/tmp"
export TMPDIR="$PWD/$BUILD/tmp"  # the targets' scratch files
seed() {  # seed TARGET FILE...
    mkdir -p "$SEEDS/$1"
    local target=$1 f
    shift
    for f in "$@"; do
        [ -f "$f" ] && [ "$(stat -c %s "$f")" -le 65536 ] && cp "$f" "$SEEDS/$target/$(echo "$f" | tr / _)"
    done
    return 0
}
with() { grep -l -- "$1" "${@:2}" 2>/dev/null || true; }  # the files holding a text
plists=$(find assets tests/fixtures -name '*.plist')
seed config $(find assets/res/config tests/fixtures -path '*config/*.json')
seed layout $(find assets/res/ui assets/res/Minigames tests/fixtures/layout -maxdepth 1 \( -name '*.csb' -o -name '*.json' \))
seed armature $(with '"armatures"' $(find assets tests/fixtures -name '*.json'))
seed frames fuzz/seeds/frames/* $(with '<key>frames</key>' $plists)
seed particles fuzz/seeds/particles/* $(with 'maxParticles' $plists)
seed image $(find assets tests/fixtures \( -name '*.png' -o -name '*.jpg' \))
seed script fuzz/seeds/script/* $(find tests/host -name '*.script')
seed skeleton fuzz/seeds/skeleton/*
for json in $(find assets/res/skeleton tests/fixtures/spine -name '*.json'); do
    atlas="${json%.json}.atlas"
    [ -f "$atlas" ] || continue
    { cat "$atlas"; printf '\0'; cat "$json"; } > "$SEEDS/skeleton/$(echo "$json" | tr / _)"
done

run() {  # run TARGET: a fresh working corpus grown from the seeds
    local t=$1 corpus="$BUILD/corpus/$1"
    rm -rf "$corpus" && mkdir -p "$corpus"
    if "$BUILD/fuzz/fuzz_$t" "$corpus" "$SEEDS/$t" -max_total_time="$SECONDS_EACH" -timeout=10 \
        -rss_limit_mb=1536 -malloc_limit_mb=1024 -print_final_stats=1 \
        -artifact_prefix="$BUILD/findings/$t-" >"$BUILD/logs/$t.log" 2>&1; then
        echo "fuzz $t: nothing found ($(grep -o 'stat::number_of_executed_units: *[0-9]*' "$BUILD/logs/$t.log" | grep -o '[0-9]*$') runs)"
    else
        echo "fuzz $t: FINDING, see $BUILD/logs/$t.log and $BUILD/findings/"
        tail -n 40 "$BUILD/logs/$t.log"
        return 1
    fi
}
export -f run
export BUILD SEEDS SECONDS_EACH
export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1
status=0
printf '%s\n' $TARGETS | xargs -P "$JOBS" -I{} bash -c 'run {}' || status=1
exit $status
