#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What one phase step costs in modellrechner-lauf, in instructions counted by valgrind's callgrind
# (repeatable, whatever else the machine does): the runner steps a counting loop (load, add one,
# store, jump back; its state never repeats, so the runner's loop detection does not end it) once
# for 12000 and once for 2000 phase steps; the difference divided by 10000 is the cost of one step,
# without start-up. Then the same difference for the parts of a step, each counted with everything
# it calls. Then the total for the loop that most of a real class's endless cases run (a
# multiplication whose counter runs below zero, three stores a round; see bench/Klassensatz.h),
# with the loop check on. Last, every instruction of a whole run of a seven-line listing, from the
# program's start to its exit. Builds in build/ (RelWithDebInfo), or in BENCH_BUILD_DIR; takes
# about a minute.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh bauen valgrind
build="${BENCH_BUILD_DIR:-build}"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)" --target modellrechner-lauf >/dev/null
programm="$PWD/$build/bin/modellrechner-lauf"

ordner="$(mktemp -d)"
trap 'rm -rf "$ordner"' EXIT
printf '000 LDA_ 5\n001 ADD_ 6\n002 STO_ 5\n003 JMP_ 0\n004 STOP\n005 0\n006 1\n' >"$ordner/zaehlen.txt"
printf '%s\n' '000 READ' '001 STO_ 17' '002 READ' '003 STO_ 18' '004 LDA# 0' '005 STO_ 19' \
  '006 LDA_ 19' '007 ADD_ 17' '008 STO_ 19' '009 LDA_ 18' '010 SUB_ 20' '011 STO_ 18' \
  '012 BZE_ 14' '013 JMP_ 6' '014 LDA_ 19' '015 WRIT' '016 STOP' '017' '018' '019' '020 1' \
  >"$ordner/klasse.txt"
# Seven lines: reads a number, adds one and shows it.
printf '000 READ\n001 ADD_ 6\n002 WRIT\n003 STOP\n004\n005\n006 1\n' >"$ordner/sieben.txt"

wenig=2000
viel=12000
export QT_QPA_PLATFORM=offscreen
# zaehle NAME N ARGUMENTE...: runs the runner under callgrind for N phase steps.
zaehle() {
  local name="$1" n="$2"
  shift 2
  # A run that did not halt ends the runner with status 1, as it should here.
  (cd "$ordner" && valgrind --tool=callgrind --callgrind-out-file="$ordner/cg.$name$n" \
     "$programm" --schritte "$n" "$@" >"$ordner/ausgabe.$name$n" 2>"$ordner/valgrind.$name$n") \
    || true
  # Both runs must end at their step limit, not earlier (STOP, a report or a repeated state).
  grep -q "Ende: nicht angehalten nach $n Phasenschritten" "$ordner/ausgabe.$name$n" \
    || { echo "$name lief nicht $n Schritte:" >&2; cat "$ordner/ausgabe.$name$n" >&2; exit 1; }
  grep -q "Meldungen: keine" "$ordner/ausgabe.$name$n" \
    || { echo "$name meldete einen Fehler:" >&2; cat "$ordner/ausgabe.$name$n" >&2; exit 1; }
  callgrind_annotate --inclusive=yes --threshold=100 "$ordner/cg.$name$n" >"$ordner/kosten.$name$n"
}
for n in "$wenig" "$viel"; do
  zaehle "" "$n" zaehlen.txt
  zaehle klasse "$n" -e 5 -e 0 klasse.txt
done

# All instructions of a run, or those of one function with everything it calls (the first line
# whose demangled name starts so); 0 when it did not run.
zahl() {
  if [ -z "$2" ]; then
    awk '/PROGRAM TOTALS/ { gsub(",", "", $1); print $1; exit }' "$ordner/kosten.$1"
    return
  fi
  # The name stands after the file's colon, or after "thunk to " where a caller reaches a
  # method through the interface it implements.
  awk -v name="$2" '
    { gsub(",", "", $1) }
    index($0, ":" name) || index($0, "thunk to " name) { print $1; gefunden = 1; exit }
    END { if (!gefunden) print 0 }' "$ordner/kosten.$1"
}
jeSchritt() { echo $((($(zahl "$viel" "$1") - $(zahl "$wenig" "$1")) / (viel - wenig))); }

gesamt=$(jeSchritt "")
echo "Befehle je Phasenschritt im Lauf (Zählschleife, ($viel - $wenig Schritte) / $((viel - wenig))):"
printf "  %8d  %s\n" "$gesamt" "insgesamt"
zeile() {
  local n
  n=$(jeSchritt "$2")
  awk -v name="$1" -v n="$n" -v g="$gesamt" 'BEGIN { printf "  %8d  %-52s %5.1f %%\n", n, name, 100 * n / g }'
}
echo "Davon, jeweils mit allem, was darin gerufen wird (Teile können sich überschneiden):"
zeile "der Schritt der Maschine (Maschine::schritt)" "uxa::maschine::Maschine::schritt()"
zeile "  Register schreiben (Kern::schreibe)" "uxa::maschine::detail::Kern::schreibe("
zeile "  Speicherzugriff (TSpeicherwerk::Zugriff)" "uxa::maschine::TSpeicherwerk::Zugriff("
zeile "  Dekodieranzeige füllen (Kern::zeigeDekodierung)" "uxa::maschine::detail::Kern::zeigeDekodierung("
zeile "  Zahltexte lesen (ZahlAusText)" "uxa::maschine::ZahlAusText("
zeile "Schleifenprüfung des Laufs (Schleifenwache)" "uxa::pruefung::(anonymous namespace)::Schleifenwache::pruefe("
zeile "  darin der Fingerabdruck (Kern::fingerabdruck)" "uxa::maschine::detail::Kern::fingerabdruck()"
klasse=$((($(zahl "klasse$viel" "") - $(zahl "klasse$wenig" "")) / (viel - wenig)))
echo "Befehle je Phasenschritt in der Endlosschleife einer Klasse (Zähler unter null, drei STO_ je Runde):"
printf "  %8d  %s\n" "$klasse" "insgesamt"

# A whole run, from the program's start to its exit.
(cd "$ordner" && valgrind --tool=callgrind --callgrind-out-file="$ordner/cg.sieben" \
   "$programm" -e 41 sieben.txt >"$ordner/ausgabe.sieben" 2>"$ordner/valgrind.sieben")
grep -q "Ausgaben: 42" "$ordner/ausgabe.sieben" \
  || { echo "sieben.txt rechnete falsch:" >&2; cat "$ordner/ausgabe.sieben" >&2; exit 1; }
callgrind_annotate --threshold=100 "$ordner/cg.sieben" >"$ordner/kosten.sieben"
echo "Befehle eines ganzen Laufs einer Liste von sieben Zeilen, vom Start bis zum Ende:"
printf "  %8d  %s\n" "$(zahl sieben "")" "insgesamt"
