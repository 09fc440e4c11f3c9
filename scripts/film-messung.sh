#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Measures the film of a long run: its size, the writer's peak memory (GNU time's maximum resident
# set size) and its processor time (user and system, which other load on the machine changes
# less than the time on the clock) for runs of 100, 1000 and 5000 phase steps of beispiele/zaehlschleife.txt,
# which counts and never reaches its end in that time, so that its registers show new texts all
# the while. docs/messungen.md quotes the figures. The build folder is build/ unless UXA_BUILD_DIR names
# another.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh bauen time
bau="${UXA_BUILD_DIR:-build}"
cmake -S . -B "$bau" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$bau" -j"$(nproc)" --target modellrechner-lauf >/dev/null

lauf="$(pwd)/$bau/bin/modellrechner-lauf"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

printf '| Schritte | Film | Speicher (höchstens) | Prozessorzeit |\n|---:|---:|---:|---:|\n'
for n in 100 1000 5000; do
  /usr/bin/time -f '%M %U %S' -o "$tmp/zeit" "$lauf" --film "$tmp/film.html" --schritte "$n" \
    -e 1000000 beispiele/zaehlschleife.txt >/dev/null || true
  # GNU time writes a line of its own first when the program ends with a status other than 0
  # (the loop never halts: status 1).
  read -r kib nutzer system < <(tail -n 1 "$tmp/zeit")
  bytes=$(stat -c %s "$tmp/film.html")
  printf '| %s | %s kB | %s MB | %s s |\n' "$n" "$((bytes / 1000))" "$((kib / 1024))" \
    "$(awk -v a="$nutzer" -v b="$system" 'BEGIN { printf "%.2f", a + b }')"
done
