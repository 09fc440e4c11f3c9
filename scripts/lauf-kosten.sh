#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Where modellrechner-lauf spends its time on a class set: counts the instructions of one check of
# 30 copies of beispiele/multiplikation.txt against 5 cases with valgrind's callgrind (repeatable,
# whatever else the machine does) and prints the share of the parts: the phase steps, within them
# the decode display and the register fields, the building of a fresh window for each case, and
# pasting the listing. Builds in build/ (RelWithDebInfo); takes about a minute.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh valgrind
build="${BENCH_BUILD_DIR:-build}"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)" --target modellrechner-lauf >/dev/null
programm="$PWD/$build/bin/modellrechner-lauf"

ordner="$(mktemp -d)"
trap 'rm -rf "$ordner"' EXIT
for i in $(seq -w 1 30); do cp beispiele/multiplikation.txt "$ordner/schueler-$i.txt"; done
printf '6 7 -> 42\n0 5 -> 0\n12 12 -> 144\n3 1 -> 3\n9 20 -> 180\n' >"$ordner/mal.faelle"

(cd "$ordner" && valgrind --tool=callgrind --callgrind-out-file="$ordner/cg.out" \
   "$programm" --pruefe mal.faelle schueler-*.txt >"$ordner/ausgabe.txt" 2>"$ordner/valgrind.txt")
grep -q "Gesamt: 150 von 150 Fällen bestanden" "$ordner/ausgabe.txt" \
  || { echo "Der Klassensatz lief nicht durch:" >&2; cat "$ordner/ausgabe.txt" >&2; exit 1; }

callgrind_annotate --inclusive=yes "$ordner/cg.out" >"$ordner/kosten.txt"
gesamt=$(awk '/PROGRAM TOTALS/ { gsub(",", "", $1); print $1; exit }' "$ordner/kosten.txt")
# The inclusive count of the first line that names a function (the one with the library's name).
teil() {
  awk -v muster="$1" 'index($0, muster) && /\[/ { gsub(",", "", $1); print $1; exit }' "$ordner/kosten.txt"
}
zeile() {
  local n
  n=$(teil "$2")
  awk -v name="$1" -v n="${n:-0}" -v g="$gesamt" \
      'BEGIN { printf "%-44s %8.1f Mio. Befehle  %5.1f %%\n", name, n / 1e6, 100 * n / g }'
}
echo "Klassensatz (30 Listen x 5 Fälle), Befehle laut callgrind:"
awk -v g="$gesamt" 'BEGIN { printf "%-44s %8.1f Mio. Befehle\n", "insgesamt", g / 1e6 }'
zeile "Phasenschritte (BtZyklusClick)" "uxa::TFrmMain::BtZyklusClick() ["
zeile "  darin Dekodieranzeige (appendPlainText)" "QPlainTextEdit::appendPlainText(QString const&) ["
zeile "  darin Registerfelder (setzeText)" "uxa::Registerfeld::setzeText(QString const&) ["
zeile "ein frisches Fenster je Fall (TFrmMain)" "uxa::TFrmMain::TFrmMain("
zeile "Liste einfügen (paste)" "QPlainTextEdit::paste() ["
