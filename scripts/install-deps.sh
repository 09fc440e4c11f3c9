#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages that a script needs, when any is missing; does nothing when all are
# there. The packages come in groups by purpose, and each script names the groups it needs, so
# that a person who only wants to see the window does not wait for a browser, a compiler for the
# web and an office suite:
#
#   bauen      build and run the simulator and the runner (what `cmake -S . -B build` configures)
#   tests      what the test suite uses besides the build: sanitizer runtimes, and the programs
#              the runner's pages, worksheets and tables are opened with as a reader would
#   seiten     the browser pages: emscripten, Node.js with npm, Chromium for their tests
#   werkzeuge  clang-format for the code layout, clang and its libFuzzer runtime for the fuzzers
#   paket      the Debian package's checks: dpkg-shlibdeps, man, lintian, the AppStream validator
#
# Without arguments every group is installed. Any other argument is a package of its own
# (scripts/callgrind.sh asks for valgrind so).
set -euo pipefail

gruppe() {
  case "$1" in
    bauen)
      echo cmake make g++        # compiler and build
      echo qt6-base-dev          # Qt 6 Widgets and QtTest
      echo libarchive-dev        # reads the ZIP archives in a class's download (modellrechner-lauf)
      echo libbenchmark-dev      # Google Benchmark: the benchmarks are part of every build
      echo scdoc                 # turns the manual pages' sources into troff, part of every build
      echo qt6-translations-l10n # Qt's own German texts
      echo fonts-liberation      # metric twins of Arial and Courier New
      ;;
    tests)
      echo libasan8 libubsan1        # the sanitizer runtimes (g++ brings them; named for clarity)
      echo chromium                  # headless browser: the runner's film and worksheet
      echo poppler-utils             # pdfinfo and pdftoppm, for the worksheet's printed pages
      echo tidy                      # HTML validator for the runner's pages
      echo cmark-gfm                 # renders the runner's Markdown tables as a reader's program does
      echo libreoffice-writer-nogui  # opens the runner's RTF table as a teacher's word processor does
      echo bsdutils                  # script, which gives the runner a terminal in tst_lauf
      ;;
    seiten)
      echo emscripten            # compiles the machine to WebAssembly for the browser pages
      echo nodejs                # runs emscripten's tools, puts the pages together, drives their tests
      echo chromium              # the pages' tests in headless Chromium
      ;;
    werkzeuge)
      echo clang-format          # the code layout of .clang-format, checked by scripts/format.sh --check
      echo clang libclang-rt-14-dev  # clang and its libFuzzer runtime, for scripts/fuzz.sh
      ;;
    paket)
      echo dpkg-dev file         # dpkg-shlibdeps and file, for the Debian package's dependencies
      echo man-db                # man, for the package check's look at the manual pages
      echo desktop-file-utils    # desktop-file-validate, for the package check
      echo lintian               # Debian's own check of the package
      echo appstream             # appstreamcli, which validates the AppStream metadata
      ;;
    *) return 1 ;;
  esac
}

alle=(bauen tests seiten werkzeuge paket)
[ $# -eq 0 ] && set -- "${alle[@]}"

pakete=()
mit_npm=0
for wort in "$@"; do
  if liste="$(gruppe "$wort")"; then
    # shellcheck disable=SC2206 # one package per word, comments gone with the lines' ends
    pakete+=($(sed 's/#.*//' <<<"$liste"))
    [ "$wort" = seiten ] && mit_npm=1
  else
    pakete+=("$wort")
  fi
done

fehlend=()
for paket in "${pakete[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$paket" 2>/dev/null | grep -q "install ok installed"; then
    fehlend+=("$paket")
  fi
done
# npm fetches the pages' test libraries; a Node.js that brings its own npm needs no package.
if [ "$mit_npm" = 1 ] && ! command -v npm >/dev/null; then
  fehlend+=(npm)
fi
[ ${#fehlend[@]} -eq 0 ] && exit 0

# Each package once, in the order named.
mapfile -t fehlend < <(printf '%s\n' "${fehlend[@]}" | awk '!schon[$0]++')
echo "Installiere: ${fehlend[*]}"
als_root=()
if [ "$(id -u)" -ne 0 ]; then
  als_root=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${als_root[@]}" apt-get update -qq
"${als_root[@]}" apt-get install -y -qq --no-install-recommends "${fehlend[@]}"
