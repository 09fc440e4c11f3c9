#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the simulator and starts one edition: 2.0 unless another is named (1.0, 1.1 or 2.0).
set -euo pipefail
cd "$(dirname "$0")/.."

edition="${1:-2.0}"
case "$edition" in
  1.0) programm=pUXA1 ;;
  1.1) programm=pUxa11 ;;
  2.0) programm=pUxa2 ;;
  *) echo "Unbekannte Edition '$edition': 1.0, 1.1 oder 2.0" >&2; exit 2 ;;
esac

bash scripts/install-deps.sh bauen
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target "$programm"
# The program reads its pictures from the working directory, where the build put them.
cd build/bin
exec "./$programm"
