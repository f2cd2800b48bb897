#!/usr/bin/env bash
# The soak: random input under AddressSanitizer and UndefinedBehaviorSanitizer.
#
#  1. The tour (tests/host/scripts/tour.script) in the release and the sanitizer build: the
#     two traces and the two save dumps must be the same byte for byte.
#  2. The monkey, 40 runs of 2500 events (100,000 in all) from five start states (a fresh save;
#     the tutorial done; and a rich player; inside a race; rich with a race-ready horse) and
#     eight seeds, in parallel. Any crash, sanitizer or leak report, error-level log line or
#     hang fails the soak; each failure prints the line that replays it.
#  3. One hour of simulated play: the monkey under the sanitizers with a leak check at exit,
#     and the memory benchmark, whose resident memory at the end must be within 10 % of the
#     warm figure.
#
# SOAK_SEED moves the eight seeds (default 1: seeds 1 to 8). Logs and records of every run stay
# in build-asan/soak/. About 3 minutes on 8 cores after the builds.
set -euo pipefail
cd "$(dirname "$0")/.."
JOBS=$(nproc)
SEED=${SOAK_SEED:-1}
EVENTS=2500
DATE=1718000000
SAVES=tests/host/saves
OUT=build-asan/soak

cmake -S . -B build -G Ninja >/dev/null
cmake --build build -j "$JOBS" --target stablemate bench_monkey_memory
cmake -S . -B build-asan -G Ninja -DSTABLEMATE_SANITIZE=ON -DSTABLEMATE_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build build-asan -j "$JOBS" --target stablemate
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
rm -rf "$OUT" && mkdir -p "$OUT"

echo "== the tour: release and sanitizer builds give the same trace and save"
TOUR=(--seed 1 --date $DATE --seconds 300 --log-level error --script tests/host/scripts/tour.script
      --preset $SAVES/tutorial-done.save --preset $SAVES/rich.save --preset $SAVES/race-ready.save)
for b in build build-asan; do
  mkdir -p "$OUT/tour-$b"
  "$b/stablemate" "${TOUR[@]}" --save "$OUT/tour-$b/save.db" --trace "$OUT/tour-$b/trace.txt" \
      --dump-save "$OUT/tour-$b/save.txt"
done
cmp "$OUT/tour-build/trace.txt" "$OUT/tour-build-asan/trace.txt"
cmp "$OUT/tour-build/save.txt" "$OUT/tour-build-asan/save.txt"

echo "== the monkey: 40 runs of $EVENTS events"
# One run: SEED NAME [OPTIONS...]; prints "ok" or the failure with its replay line.
run() {
  local seed=$1 name=$2; shift 2
  local dir="$OUT/$name-$seed"
  mkdir -p "$dir"
  local rc=0
  timeout 900 build-asan/stablemate --save "$dir/save.db" --seed "$seed" --date $DATE --monkey $EVENTS \
      --log-level error --record "$dir/record.script" "$@" >"$dir/log.txt" 2>&1 || rc=$?
  if [ $rc -eq 0 ]; then echo "ok   $name seed $seed"; return 0; fi
  echo "FAIL $name seed $seed (exit $rc): see $dir/log.txt"
  grep -E '^(monkey:|SUMMARY:)' "$dir/log.txt" | sed 's/^/     /' || tail -5 "$dir/log.txt" | sed 's/^/     /'
  return 1
}
export -f run
export OUT EVENTS DATE
STATES=(
  "fresh"
  "tutorial-done --preset $SAVES/tutorial-done.save"
  "rich --preset $SAVES/tutorial-done.save --preset $SAVES/rich.save"
  "race --preset $SAVES/tutorial-done.save --preset $SAVES/race-ready.save --script tests/host/scripts/race.script"
  "rich-race-ready --preset $SAVES/tutorial-done.save --preset $SAVES/rich.save --preset $SAVES/race-ready.save"
)
failed=0
for s in $(seq "$SEED" $((SEED + 7))); do
  for state in "${STATES[@]}"; do echo "$s $state"; done
done | xargs -P "$JOBS" -L 1 bash -c 'run "$@"' _ >"$OUT/monkey.txt" || failed=1
cat "$OUT/monkey.txt"
[ $failed -eq 0 ] || { echo "soak: the monkey found failures"; exit 1; }

echo "== one hour of simulated play"
mkdir -p "$OUT/hour"
build-asan/stablemate --save "$OUT/hour/save.db" --seed "$SEED" --date $DATE --seconds 3600 --monkey 1000000000 \
    --log-level error --preset $SAVES/tutorial-done.save --preset $SAVES/rich.save >"$OUT/hour/log.txt" 2>&1 ||
  { echo "soak: the hour under the sanitizers failed: see $OUT/hour/log.txt"; grep -E '^(monkey:|SUMMARY:)' "$OUT/hour/log.txt" || true; exit 1; }
build/bench_monkey_memory --benchmark_format=json >"$OUT/hour/memory.json"
python3 - "$OUT/hour/memory.json" <<'EOF'
import json, sys
run = json.load(open(sys.argv[1]))["benchmarks"][0]
if run.get("error_occurred"):
    sys.exit("soak: the memory run failed: " + run.get("error_message", ""))
warm, end, growth = run["rss_warm_kib"], run["rss_end_kib"], run["growth_pct"]
print(f"resident memory: {warm:.0f} KiB warm, {end:.0f} KiB after an hour ({growth:+.1f} %)")
if growth > 10:
    sys.exit("soak: resident memory grew by more than 10 % over the hour")
EOF
echo "soak: passed"
