#!/usr/bin/env bash
# Rebuilds every generated file of the sample assets from the sources under assets/src:
# the screens' images and the UI font (assets/src/ui), then the skeletons, armatures,
# effects and sounds (assets/src/anim/build.sh). The outputs are committed; the game and its
# tests never run this. Installs the Debian packages it draws with, only when some are missing.
set -euo pipefail
cd "$(dirname "$0")/.."
PACKAGES=(python3-cairo python3-pil fonts-comfortaa)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  echo "installing: ${missing[*]}"
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Debian's interpreter: it is the one that sees python3-cairo and python3-pil.
/usr/bin/python3 assets/src/ui/make_ui.py

# The UI font: Comfortaa Bold under the file name the layouts use, with its licence.
mkdir -p assets/res/fonts
install -m 644 /usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf assets/res/fonts/ARLRDBD.TTF
install -m 644 /usr/share/doc/fonts-comfortaa/copyright assets/res/fonts/ARLRDBD-LICENSE.txt

if [ -f assets/src/anim/build.sh ]; then
  bash assets/src/anim/build.sh
fi
