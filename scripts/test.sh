#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds everything and runs the whole test suite twice: a normal build, then a build with the
# address and undefined-behaviour sanitizers; then the browser pages and their tests. Warnings
# fail the build.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh bauen tests
export QT_QPA_PLATFORM=offscreen
jobs="$(nproc)"

run_suite() {
  local dir="$1"; shift
  echo "== $dir"
  cmake -S . -B "$dir" -DUXA_WERROR=ON "$@" >/dev/null
  cmake --build "$dir" -j"$jobs"
  ctest --test-dir "$dir" --output-on-failure --no-tests=error -j"$jobs"
}

run_suite build -DCMAKE_BUILD_TYPE=RelWithDebInfo
run_suite build-asan -DCMAKE_BUILD_TYPE=Debug -DUXA_SANITIZE=ON
# The browser pages, built from the same sources, and their tests in headless Chromium.
echo "== build-web"
bash scripts/web.sh --test
