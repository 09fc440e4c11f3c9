#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Takes the README's picture docs/bildschirm.png: edition 2.0 in the middle of a run, drawn under a
# virtual X server so that the real fonts render. Installs Xvfb and ImageMagick when missing.
# The build folder is build/ unless UXA_BUILD_DIR names another.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh bauen
fehlend=()
command -v xvfb-run >/dev/null || fehlend+=(xvfb)
command -v xauth >/dev/null || fehlend+=(xauth)
command -v convert >/dev/null || fehlend+=(imagemagick)
if [ ${#fehlend[@]} -gt 0 ]; then
  als_root=()
  [ "$(id -u)" -ne 0 ] && als_root=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${als_root[@]}" apt-get update -qq
  "${als_root[@]}" apt-get install -y -qq --no-install-recommends "${fehlend[@]}"
fi

bau="${UXA_BUILD_DIR:-build}"
cmake -S . -B "$bau" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$bau" -j"$(nproc)" --target bildschirmfoto

mkdir -p docs
ziel="$(pwd)/docs/bildschirm.png"
roh="$(mktemp --suffix=.png)"
trap 'rm -f "$roh"' EXIT
# The program reads its pictures from the working directory, where the build put them.
(cd "$bau/bin" && xvfb-run -a -s "-screen 0 1024x768x24" ./bildschirmfoto "$roh")
# A palette of 256 colours keeps the picture small without visible loss.
convert "$roh" -strip +dither -colors 256 "PNG8:$ziel"
echo "$ziel: $(stat -c %s "$ziel") Bytes"
