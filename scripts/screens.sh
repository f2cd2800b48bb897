#!/usr/bin/env bash
# The screenshot gallery: drives the host through the tour (tests/host/scripts/tour.script,
# or the script given) and saves in docs/screens/ what the player sees just before each tap
# that meets a new screen - a form or a scene opened or closed since the last picture - and
# a screen that stayed up over ten seconds once more just before it goes.
#
#   bash scripts/screens.sh [SCRIPT] [--frame-size WxH]
#
# The tour runs twice with one seed and date, so both runs are the same: the first writes the
# event trace that says when each screen is up, the second takes the pictures. Pictures are
# named after the newest open form (Classes/GUI/WindowID.h), or "scene" for a scene
# pushed over the forms (the mini-games). PNG, 1280x720 unless --frame-size says otherwise (the
# tour is placed and timed for a 16:9 frame).
#
# Then the main screens once more on a 20:9 phone and a 4:3 tablet (docs/screens/2400x1080,
# docs/screens/1024x768), as the screen-coverage test walks them (tests/assets): it taps the
# widgets by name, so its walk fits any frame.
set -euo pipefail
cd "$(dirname "$0")/.."
SCRIPT=tests/host/scripts/tour.script
SIZE=1280x720
while [ $# -gt 0 ]; do
  case "$1" in
    --frame-size) SIZE=$2; shift 2 ;;
    *) SCRIPT=$1; shift ;;
  esac
done
OUT=docs/screens
cmake -S . -B build -G Ninja >/dev/null
cmake --build build -j6 --target stablemate test_assets
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# The tour's own start: its seed, date and prepared saves (tests/host/replay_test.cpp runs it so).
presets=()
for s in tutorial-done rich race-ready; do
  [ -f "tests/host/saves/$s.save" ] && presets+=(--preset "tests/host/saves/$s.save")
done
run() {
  rm -f "$tmp/save.db"
  build/stablemate --assets assets --save "$tmp/save.db" --seconds 300 --seed 1 --date 1718000000 \
    "${presets[@]}" --frame-size "$SIZE" --log-level error --script "$SCRIPT" "$@"
}
run --trace "$tmp/trace.txt"

# Window ids to names: WINDOW_ID_MODULE_FOODS_FORM = 36 -> "module-foods".
sed -n 's/^ *WINDOW_ID_\([A-Z_]*\) = \([0-9]*\),.*/\2 \1/p' Classes/GUI/WindowID.h |
  awk '{ n = tolower($2); sub(/_form$/, "", n); gsub(/_/, "-", n); print $1, n }' > "$tmp/names.txt"

awk -v out="$OUT" '
  FNR == NR { name[$1] = $2; next }
  # A screen that stayed up a while (a race under way) is pictured again just before it goes.
  ($2 == "form" || $2 == "scene") && !changed && shots && $1 - shotAt > 600 { shoot($1 - 1) }
  $2 == "form" && $3 == "open"  { open[$4] = ++seq; changed = 1 }
  $2 == "form" && $3 == "close" { delete open[$4]; changed = 1 }
  $2 == "scene" { depth = $5; since = seq; changed = 1 }
  $2 == "touch" && $3 == "began" && changed { shoot($1 - 1) }
  END { if (changed) shoot(last) }
  { last = $1 }
  function shoot(frame,   id, best, top, label) {
    # A scene pushed over the forms (a mini-game) shows only what opened since.
    best = depth > 1 ? since : 0; top = "scene"
    for (id in open) if (open[id] > best) { best = open[id]; top = (id in name) ? name[id] : "form-" id }
    label = sprintf("%02d-%s", ++shots, top)
    printf "--screenshot\n%s/%s.png@%.4f\n", out, label, (frame < 0 ? 0 : frame) / 60.0
    changed = 0; shotAt = frame
  }' "$tmp/names.txt" "$tmp/trace.txt" > "$tmp/shots.txt"

mkdir -p "$OUT"
rm -f "$OUT"/*.png
mapfile -t shots < "$tmp/shots.txt"
run "${shots[@]}"
extra=(2400x1080 1024x768)
for size in "${extra[@]}"; do rm -rf "${OUT:?}/$size"; done
STABLEMATE_SCREENS_DIR="$OUT" build/test_assets --gtest_brief=1 \
  --gtest_filter="$(printf '*ScreenCoverage*/%s:' "${extra[@]}")" >/dev/null
# Fewer colours keep the gallery small, where Debian's Pillow is there to do it.
if /usr/bin/python3 -c 'import PIL' 2>/dev/null; then
  /usr/bin/python3 - "$OUT"/*.png "$OUT"/*/*.png <<'PY'
import sys
from PIL import Image
for f in sys.argv[1:]:
    Image.open(f).convert("RGB").quantize(colors=256, method=Image.Quantize.MEDIANCUT).save(f, optimize=True)
PY
fi
echo "screens: $(ls "$OUT"/*.png | wc -l) pictures in $OUT, $(ls "$OUT"/*/*.png | wc -l) more in its folders"
