#!/usr/bin/env bash
# Sets up, builds and runs every test: first an address+undefined sanitizer build, then a
# lightly optimised build (-O1, no debug info: it compiles in about half the time of -O2 -g and
# still lets the optimiser's warnings through), and its Debian package installed into a scratch
# folder and run. Warnings are errors in both. Then the fuzz targets' short regression
# (scripts/fuzz.sh), one line per target.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$here/scripts/setup.sh"
jobs=${LEXILOOP_JOBS:-$(nproc)}
build() {  # build DIR cmake-args...
  local dir=$1; shift
  cmake -S "$here" -B "$dir" -DLEXILOOP_WERROR=ON "$@" >/dev/null
  cmake --build "$dir" -j"$jobs"
}
# Line tables are all the sanitizers' reports need; full debug info made this build a fifth slower.
build "$here/build/asan" -DLEXILOOP_SANITIZE=ON -DLEXILOOP_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DCMAKE_C_FLAGS_DEBUG=-g1
ASAN_OPTIONS=detect_leaks=1 ctest --test-dir "$here/build/asan" -j"$jobs" --output-on-failure
build "$here/build/check" -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O1 -DNDEBUG"
ctest --test-dir "$here/build/check" -j"$jobs" --output-on-failure
# The Debian package of the -O1 tree, unpacked into a scratch folder and run from there.
bash "$here/scripts/package-check.sh" "$here/build/check"
# The readers of saved games, assets and driver lines under libFuzzer: a fixed number of inputs
# from a fixed seed on each target, a regression on the corpus in tests/fuzz/corpus.
bash "$here/scripts/fuzz.sh"
