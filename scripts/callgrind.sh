#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Counts, with valgrind's callgrind, the instructions that each of the three start-up programs of
# bench/ runs from its start until it quits right after its first painted frame (until the call of
# QCoreApplication::exit): edition 2.0 as the program starts it (bench_start_uxa), the bare window
# (bench_start_leer), the bare window with one line of text (bench_start_text) and the bare window
# with a line in each of the simulator's four font faces (bench_start_schrift), the floor that
# edition 2.0 is held against. Then it breaks
# both windows with text down by where their instructions go, each part counted with everything
# it calls. Instruction counts do not depend on the machine's load, unlike the times of
# scripts/bench.sh; they do depend on the installed fonts and libraries. About a minute.
# BENCH_BUILD_DIR names another build folder.
set -euo pipefail
cd "$(dirname "$0")/.."

build="${BENCH_BUILD_DIR:-build}"
bash scripts/install-deps.sh bauen valgrind
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)" --target bench_start_uxa bench_start_leer bench_start_text \
  bench_start_schrift

daten="$(mktemp -d)"
trap 'rm -rf "$daten"' EXIT
cd "$build/bin"
export QT_QPA_PLATFORM=offscreen
for programm in uxa text leer schrift; do
  # The counts up to QCoreApplication::exit go to the first part of the output (".1").
  if ! valgrind --tool=callgrind --dump-before='QCoreApplication::exit*' \
         --callgrind-out-file="$daten/$programm" "./bench_start_$programm" >/dev/null 2>"$daten/$programm.log" \
       || [ ! -f "$daten/$programm.1" ]; then
    echo "callgrind: bench_start_$programm ist gescheitert:" >&2
    cat "$daten/$programm.log" >&2
    exit 1
  fi
  callgrind_annotate --inclusive=yes --threshold=100 "$daten/$programm.1" >"$daten/$programm.txt"
done

# Millions, with a decimal comma as in docs/messungen.md.
mio() { awk -v n="$1" 'BEGIN { printf "%.1f", n / 1e6 }' | tr . ,; }

# All instructions of a run.
summe() { awk '/^summary:/ { print $2 }' "$daten/$1.1"; }

# The instructions of one function with everything it calls; 0 when it did not run. The name is
# the demangled function name up to its parameters.
inklusiv() {
  awk -v name="$2" '
    { gsub(",", "", $1) }
    index($0, ":" name "(") || index($0, ":" name " [") { print $1; gefunden = 1; exit }
    END { if (!gefunden) print 0 }' "$daten/$1.txt"
}

# One row: the counts in the simulator, in the window with the four faces and in the window with
# text, then the text.
zeile() {
  local text="$1"; shift
  local uxa=0 schriften=0 textfenster=0 funktion
  for funktion in "$@"; do
    uxa=$((uxa + $(inklusiv uxa "$funktion")))
    schriften=$((schriften + $(inklusiv schrift "$funktion")))
    textfenster=$((textfenster + $(inklusiv text "$funktion")))
  done
  printf "  %6s %6s %6s  %s\n" "$(mio "$uxa")" "$(mio "$schriften")" "$(mio "$textfenster")" "$text"
}

# fontconfig's own start (reading its XML configuration and the font cache) lies inside Qt's
# building of its font list; the list's own part is the difference.
liste() {
  echo $(($(inklusiv "$1" QFontconfigDatabase::populateFontDatabase) - $(inklusiv "$1" FcInitLoadConfigAndFonts)))
}

uxa=$(summe uxa) text=$(summe text) leer=$(summe leer) schrift=$(summe schrift)
echo "Befehle bis zum ersten gemalten Fenster (callgrind, bis QCoreApplication::exit), in Millionen:"
printf "  %6s  %s\n" "$(mio "$uxa")" "UXA 2.0" "$(mio "$schrift")" "Fenster mit den vier Schriften" \
  "$(mio "$text")" "Fenster mit Text" "$(mio "$leer")" "leeres Fenster"
printf "  UXA 2.0 : vier Schriften = %s (Ziel: höchstens 1,05); darüber hinaus %s\n" \
  "$(awk -v a="$uxa" -v b="$schrift" 'BEGIN { printf "%.3f", a / b }' | tr . ,)" "$(mio $((uxa - schrift)))"
printf "  über das leere Fenster hinaus: UXA 2.0 %s, Fenster mit Text %s\n" \
  "$(mio $((uxa - leer)))" "$(mio $((text - leer)))"
echo
echo "Davon, jeweils mit allem, was darin gerufen wird (Teile können sich überschneiden):"
printf "  %6s %6s %6s\n" "UXA" "Schr." "Text"
zeile "fontconfig liest Konfiguration und Cache" FcInitLoadConfigAndFonts
printf "  %6s %6s %6s  %s\n" "$(mio "$(liste uxa)")" "$(mio "$(liste schrift)")" \
  "$(mio "$(liste text)")" "Qt baut die Schriftenliste (ohne fontconfigs Start)"
zeile "Ersatzsuche für nicht installierte Schriftnamen" QFontconfigDatabase::fallbacksForFamily
zeile "  darin: fontconfig sortiert alle Schriften" FcFontSort
zeile "Darstellungseinstellungen je Schriftmaschine" QFontconfigDatabase::setupFontEngine
zeile "Glyphen laden und rastern (FreeType)" FT_Load_Glyph
zeile "Text setzen (HarfBuzz)" hb_shape_full
zeile "Bilder lesen und malen" uxa::TBild::ladeBild uxa::TBild::paintEvent
zeile "Menüleiste bauen (lädt das Symbol ihres Erweiterungsknopfs)" QMenuBar::QMenuBar
zeile "Qts Übersetzung und das Programmsymbol (RichteAnwendungEin)" uxa::RichteAnwendungEin
