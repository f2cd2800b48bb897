#!/usr/bin/env bash
# Rebuilds every animated asset, particle file and sound under assets/res from the sources in
# this folder: skeletons and their pages, equipment images, mini-game atlases and armatures,
# particle and frame-animation files, sounds and music.
# Needs Debian's python3 with python3-cairo and python3-pil, and sox (its base formats write Ogg Vorbis).
# Takes about half a minute; the outputs are committed, so neither the build nor the tests need it.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
out="$(cd "$here/../../res" && pwd)"
py=/usr/bin/python3
export PYTHONDONTWRITEBYTECODE=1
export PYTHONPATH="$here/.."  # the drawing kit, shared with the screens' images
cd "$here"
"$py" horses.py "$out"
"$py" skeletons.py "$out"
"$py" minigames.py "$out"
"$py" particles.py "$out"
"$py" sounds.py "$out"
"$py" check_levels.py "$out"  # fails the build when a shipped sound peaks too high or is too loud for the music
