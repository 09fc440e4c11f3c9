#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages that the build, the tests and the programs need, when any is
# missing; does nothing when all are there. Further packages named as arguments are installed
# as well (scripts/callgrind.sh asks for valgrind so).
set -euo pipefail

pakete=(
  cmake make g++            # compiler and build (g++ brings the sanitizer runtimes libasan, libubsan)
  libasan8 libubsan1        # the sanitizer runtimes, named for clarity
  qt6-base-dev              # Qt 6 Widgets and QtTest
  libarchive-dev            # reads the ZIP archives in a class's download (modellrechner-lauf)
  qt6-translations-l10n     # Qt's own German texts
  fonts-liberation          # metric twins of Arial and Courier New
  libbenchmark-dev          # Google Benchmark
  clang libclang-rt-14-dev  # clang and its libFuzzer runtime, for scripts/fuzz.sh
  clang-format              # the code layout of .clang-format, checked by scripts/format.sh --check
  dpkg-dev file             # dpkg-shlibdeps and file, for the Debian package's dependencies
  scdoc                     # turns the manual pages' sources into troff
  man-db                    # man, for the package check's look at the manual pages
  desktop-file-utils        # desktop-file-validate, for the package check
  lintian                   # Debian's own check of the package
  appstream                 # appstreamcli, which validates the AppStream metadata
  chromium                  # headless browser: the runner's film and worksheet are tested in it
  poppler-utils             # pdfinfo and pdftoppm, for the worksheet's printed pages
  tidy                      # HTML validator for the runner's pages
  cmark-gfm                 # renders the runner's Markdown tables as a reader's program does
  libreoffice-writer-nogui  # opens the runner's RTF table as a teacher's word processor does
  bsdutils                  # script, which gives the runner a terminal in tst_lauf
  emscripten                # compiles the machine to WebAssembly for the browser pages
  nodejs                    # runs emscripten's tools, puts the pages together, drives their tests
)

pakete+=("$@")

fehlend=()
for paket in "${pakete[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$paket" 2>/dev/null | grep -q "install ok installed"; then
    fehlend+=("$paket")
  fi
done
# npm fetches the pages' test libraries; a Node.js that brings its own npm needs no package.
if ! command -v npm >/dev/null; then
  fehlend+=(npm)
fi
[ ${#fehlend[@]} -eq 0 ] && exit 0

echo "Installiere: ${fehlend[*]}"
als_root=()
if [ "$(id -u)" -ne 0 ]; then
  als_root=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${als_root[@]}" apt-get update -qq
"${als_root[@]}" apt-get install -y -qq --no-install-recommends "${fehlend[@]}"
