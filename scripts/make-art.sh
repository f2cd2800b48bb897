#!/usr/bin/env bash
# Rebuilds every generated file of the sample assets from the sources under assets/src:
# the screens' images, the UI font and its bitmap form (assets/src/ui), then the skeletons, armatures,
# effects and sounds (assets/src/anim/build.sh). The outputs are committed; the game and its
# tests never run this. Installs the Debian packages it draws with when they are missing.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh python3-cairo python3-pil fonts-comfortaa sox libsox-fmt-base

# Debian's interpreter: it is the one that sees python3-cairo and python3-pil.
/usr/bin/python3 assets/src/ui/make_ui.py

# The UI font: Comfortaa Bold under the file name the layouts use, with its licence.
mkdir -p assets/res/fonts
install -m 644 /usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf assets/res/fonts/ARLRDBD.TTF
install -m 644 /usr/share/doc/fonts-comfortaa/copyright assets/res/fonts/ARLRDBD-LICENSE.txt
# The race HUD's bitmap font, drawn from that TTF.
/usr/bin/python3 assets/src/ui/make_font.py

if [ -f assets/src/anim/build.sh ]; then
  bash assets/src/anim/build.sh
fi
