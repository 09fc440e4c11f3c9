#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Formats every C++ source of the tree with clang-format and the repository's .clang-format.
# With --check nothing is changed: the files that differ are listed and the status is 1.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh werkzeuge
mapfile -t dateien < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = "--check" ]; then
  if ! clang-format --dry-run --Werror "${dateien[@]}" 2>/dev/null; then
    echo "Nicht nach .clang-format gesetzt (bash scripts/format.sh setzt sie):" >&2
    for datei in "${dateien[@]}"; do
      clang-format --dry-run --Werror "$datei" >/dev/null 2>&1 || echo "  $datei" >&2
    done
    exit 1
  fi
  exit 0
fi
clang-format -i "${dateien[@]}"
