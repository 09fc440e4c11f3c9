#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the fuzz targets with clang's libFuzzer under the address and undefined-behaviour
# sanitizers (in build-fuzz/) and runs each for the given number of seconds, 60 unless told,
# starting from the seed corpora in fuzz/corpus/. A finding ends the script with exit status 1 and
# leaves the input that caused it in build-fuzz/funde/ (see docs/entwicklung.md, section "Fuzzing").
# A new target is built in fuzz/CMakeLists.txt and added to `ziele` below; its seeds go to
# fuzz/corpus/<name>/, where <name> is the target's name without "fuzz_" (fuzz_zwilling shares
# fuzz_maschine's).
set -euo pipefail
cd "$(dirname "$0")/.."
wurzel="$PWD"

# The fuzz targets, each run in turn.
ziele=(fuzz_zahltext fuzz_maschine fuzz_zwilling fuzz_lauf fuzz_schleife)

sekunden="${1:-60}"
case "$sekunden" in
  ''|*[!0-9]*) echo "Aufruf: scripts/fuzz.sh [Sekunden je Ziel]" >&2; exit 2 ;;
esac

# UXA_FUZZ_SAAT fixes libFuzzer's random seed, so a run can be repeated input for input: a number,
# or "commit" for one taken from the checked-out commit (CI does that: the same for every run of a
# commit, another for the next commit). The seed in use is printed.
zufall=()
if [ -n "${UXA_FUZZ_SAAT:-}" ]; then
  saat="$UXA_FUZZ_SAAT"
  if [ "$saat" = commit ]; then
    commit="$(git rev-parse HEAD)"
    # Seven hexadecimal digits fit libFuzzer's unsigned seed; 0 would ask it for a random one.
    saat=$(( 16#${commit:0:7} + 1 ))
    echo "Fuzz-Saat $saat (aus Commit ${commit:0:12}); wiederholen mit UXA_FUZZ_SAAT=$saat"
  fi
  case "$saat" in
    ''|*[!0-9]*) echo "UXA_FUZZ_SAAT muss eine Zahl oder „commit“ sein" >&2; exit 2 ;;
  esac
  zufall=(-seed="$saat")
fi

bash scripts/install-deps.sh bauen werkzeuge
dir="$wurzel/build-fuzz"
cmake -S . -B "$dir" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DUXA_FUZZ=ON -DBUILD_TESTING=OFF >/dev/null
cmake --build "$dir" -j"$(nproc)" --target "${ziele[@]}"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1
export LSAN_OPTIONS="suppressions=$wurzel/fuzz/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
funde="$dir/funde"
mkdir -p "$funde"

for ziel in "${ziele[@]}"; do
  name="${ziel#fuzz_}"
  # New inputs go to the build folder's own corpus; the seeds in the repository stay as they are.
  korpus="$dir/korpus/$name"
  mkdir -p "$korpus"
  # The seeds, and the inputs that once found a fault, which every run replays first.
  saat=("$wurzel/fuzz/corpus/$name")
  # The twin reads fuzz_maschine's inputs and starts from its seeds and findings.
  [ "$name" = zwilling ] && saat=("$wurzel/fuzz/corpus/maschine" "$wurzel/fuzz/regressions/maschine")
  [ -d "$wurzel/fuzz/regressions/$name" ] && saat+=("$wurzel/fuzz/regressions/$name")
  echo "== $ziel: $sekunden s"
  # The targets run where the four pictures are: the machine's reads them from there.
  if ! (cd "$dir/bin" && "./$ziel" -max_total_time="$sekunden" -timeout=300 -rss_limit_mb=4096 "${zufall[@]}" \
          -print_final_stats=1 -artifact_prefix="$funde/$name-" "$korpus" "${saat[@]}"); then
    echo "$ziel hat etwas gefunden; die Eingabe liegt in $funde/:" >&2
    ls -1 "$funde" >&2
    exit 1
  fi
done
