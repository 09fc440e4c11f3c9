#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the benchmarks in build/ (RelWithDebInfo, as scripts/run.sh does) and runs them on the
# offscreen platform from build/bin, where the pictures are: phase steps per second, the cost of
# one memory write against the listing's size, the memory of a long run, and start-up against a
# bare window. Takes a few minutes on two cores; the figures are only printed.
#
#   bash scripts/bench.sh           the full run, for the figures
#   bash scripts/bench.sh --kurz    a smoke run of a few seconds (CI): each benchmark runs briefly,
#                                   and the script fails when one does not run or its own checks fail
#
# Every benchmark program takes --kurz for its smoke run and ends with status 1 when a check of
# its own fails. A new one is built in bench/CMakeLists.txt and added to the list below.
# BENCH_BUILD_DIR names another build folder.
set -euo pipefail
cd "$(dirname "$0")/.."

modus=()
case "${1:-}" in
  '') ;;
  --kurz) modus=(--kurz) ;;
  *) echo "Aufruf: scripts/bench.sh [--kurz]" >&2; exit 2 ;;
esac
build="${BENCH_BUILD_DIR:-build}"

# The benchmarks, each as program:heading.
messungen=(
  "bench_zyklus:Phasenschritte, Eingabe, Schreibzugriffe"
  "bench_dauerlauf:Dauerlauf"
  "bench_start:Start"
  "bench_lauf:modellrechner-lauf: Phasenschritte neben dem Fenster, ein Klassensatz, der Film des typischen Wegs"
)
programme=("${messungen[@]%%:*}")

bash scripts/install-deps.sh bauen
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)" --target "${programme[@]}"
cd "$build/bin"
export QT_QPA_PLATFORM=offscreen
if [ ${#modus[@]} -gt 0 ]; then
  echo "Kurzlauf: geprüft wird, dass jede Messung läuft und ihre eigenen Prüfungen hält; die Zahlen sagen nichts."
fi

for messung in "${messungen[@]}"; do
  echo "== ${messung#*:}"
  "./${messung%%:*}" "${modus[@]}"
  echo
done
