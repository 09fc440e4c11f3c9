#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the benchmarks in build/ (RelWithDebInfo, as scripts/run.sh does) and runs them on the
# offscreen platform from build/bin, where the pictures are: phase steps per second, the cost of
# one memory write against the listing's size, the memory of a long run, and start-up against a
# bare window. Takes a few minutes on two cores; the figures are only printed.
# BENCH_BUILD_DIR names another build folder; start-up rounds: bash scripts/bench.sh [rounds].
set -euo pipefail
cd "$(dirname "$0")/.."

runden="${1:-15}"
build="${BENCH_BUILD_DIR:-build}"

bash scripts/install-deps.sh
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)" --target bench_zyklus bench_dauerlauf bench_start bench_lauf
cd "$build/bin"
export QT_QPA_PLATFORM=offscreen

echo "== Phasenschritte, Eingabe, Schreibzugriffe"
./bench_zyklus
echo
echo "== Dauerlauf"
./bench_dauerlauf
echo
echo "== Start"
./bench_start "$runden"
echo
echo "== modellrechner-lauf: Phasenschritte neben dem Fenster, ein Klassensatz"
./bench_lauf
