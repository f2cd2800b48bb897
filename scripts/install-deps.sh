#!/usr/bin/env bash
# Installs the Debian packages the build needs, and any named as arguments, only when some are
# missing.
set -euo pipefail
PACKAGES=(cmake ninja-build g++ pkg-config rapidjson-dev libsqlite3-dev libgtest-dev libgmock-dev
          libbenchmark-dev libpugixml-dev libpng-dev libjpeg62-turbo-dev libfreetype-dev zlib1g-dev
          fonts-dejavu-core libsdl2-dev libsdl2-mixer-dev xvfb xauth clang libclang-rt-14-dev "$@")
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
