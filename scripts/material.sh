#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the runner's lesson material that the repository ships and docs/handbuch.md shows, with the
# program of build/ and Debian's headless chromium:
#   beispiele/unterprogramm-film.html  the film of beispiele/unterprogramm.txt (inputs 3 and 4)
#   docs/film.png                      that film in the browser, opened at step 9 (STO_ writes)
#   docs/arbeitsblatt.png              the worksheet's first page (one row per instruction),
#                                      printed to PDF by chromium, turned into a picture by pdftoppm
# and prints the figures docs/handbuch.md quotes (sizes, pages). The build folder is build/ unless
# UXA_BUILD_DIR names another.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh bauen tests
bau="${UXA_BUILD_DIR:-build}"
cmake -S . -B "$bau" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$bau" -j"$(nproc)" --target modellrechner-lauf

lauf="$(pwd)/$bau/bin/modellrechner-lauf"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
# As root on a machine without a display or network: no sandbox, no GPU, no connections of its own,
# a fresh profile.
browser() {
  chromium --headless --no-sandbox --disable-gpu --no-first-run --disable-background-networking \
    --disable-component-update --disable-sync --disable-quic --hide-scrollbars \
    --force-device-scale-factor=1 --user-data-dir="$tmp/profil" "$@" 2>/dev/null
}

film=beispiele/unterprogramm-film.html
"$lauf" --film "$film" -e 3 -e 4 beispiele/unterprogramm.txt >/dev/null
echo "$film: $(stat -c %s "$film") Bytes"

mkdir -p docs
browser --window-size=1280,760 --virtual-time-budget=10000 --screenshot="$tmp/film.png" \
  "file://$(pwd)/$film#schritt-9"
cp "$tmp/film.png" docs/film.png
echo "docs/film.png: $(stat -c %s docs/film.png) Bytes"

"$lauf" --spur html --je-befehl -e 3 -e 4 beispiele/unterprogramm.txt >"$tmp/blatt.html" 2>/dev/null
browser --no-pdf-header-footer --print-to-pdf="$tmp/blatt.pdf" "file://$tmp/blatt.html"
pdfinfo "$tmp/blatt.pdf" | grep -E '^(Pages|Page size):'
pdftoppm -r 80 -png -f 1 -l 1 -singlefile "$tmp/blatt.pdf" "$tmp/blatt"
cp "$tmp/blatt.png" docs/arbeitsblatt.png
echo "docs/arbeitsblatt.png: $(stat -c %s docs/arbeitsblatt.png) Bytes"
