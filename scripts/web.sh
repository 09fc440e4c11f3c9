#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the three browser pages build-web/modellrechner-1.0.html, -1.1.html and -2.0.html: the
# machine library compiled to WebAssembly with Debian's emscripten, the window laid out from the
# desktop window's own table, the unit pictures the desktop build draws. Each page holds
# everything and loads nothing from elsewhere.
#
#   bash scripts/web.sh            builds the pages
#   bash scripts/web.sh --test     builds them and runs their tests in headless Chromium (with
#                                  the check of pruefung/ against modellrechner-lauf's)
#   bash scripts/web.sh --messung  builds them and measures them (the figures of docs/messungen.md)
#
# The desktop build in build/ (configured here when it is missing) supplies the layout table, the
# pictures and, for the tests, modellrechner-lauf. UXA_JOBS sets its parallel jobs.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh bauen seiten
export QT_QPA_PLATFORM=offscreen
# Debian's emscripten runs its optimizer with Debian's node modules (node-acorn).
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
jobs="${UXA_JOBS:-$(nproc)}"
ziel=build-web
mkdir -p "$ziel"

if [ ! -f build/CMakeCache.txt ]; then
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build build -j"$jobs" --target uxa_bilder uxa_lagetabelle modellrechner-lauf

echo "== WebAssembly"
# The check of hand-ins (pruefung/) is compiled with the machine, so that it stays fit for the
# browser as it grows.
quellen=(maschine/*.cpp pruefung/*.cpp web/Bindung.cpp lauf/lesen/Dateitext.cpp)
neuer=0
for q in "${quellen[@]}" maschine/*.h pruefung/*.h lauf/lesen/Dateitext.h; do
  [ "$q" -nt "$ziel/uxa.js" ] && neuer=1
done
if [ ! -f "$ziel/uxa.js" ] || [ "$neuer" = 1 ]; then
  em++ -std=c++20 -O2 -fexceptions -Wall -Wextra -I. "${quellen[@]}" -o "$ziel/uxa.js" \
    -sSINGLE_FILE=1 -sMODULARIZE=1 -sEXPORT_NAME=UxaModul -sENVIRONMENT=web \
    -sALLOW_MEMORY_GROWTH=1 -sFILESYSTEM=0 -sEXPORTED_FUNCTIONS=_malloc,_free
fi

echo "== Seiten"
bilder=build/bin
for version in 1.0 1.1 2.0; do
  build/bin/uxa_lagetabelle "$version" > "$ziel/lage-$version.json"
  seite="$ziel/modellrechner-$version.html"
  node web/baue_seite.mjs "$ziel/lage-$version.json" "$ziel/uxa.js" "$bilder" "$seite"
  groesse=$(stat -c %s "$seite")
  echo "$seite: $groesse Bytes"
  if [ "$groesse" -gt 1572864 ]; then
    echo "$seite ist größer als 1,5 MB" >&2
    exit 1
  fi
done

case "${1:-}" in
  --test|--messung)
    (cd web/test && npm ci --no-audit --no-fund --loglevel=error)
    export UXA_SEITEN="$PWD/$ziel" UXA_LAUF="$PWD/build/bin/modellrechner-lauf"
    if [ "$1" = --test ]; then
      (cd web/test && node --test seite.test.mjs pruefung.test.mjs)
    else
      (cd web/test && node messung.mjs)
    fi
    ;;
  "") ;;
  *) echo "Aufruf: bash scripts/web.sh [--test|--messung]" >&2; exit 2 ;;
esac
