#!/usr/bin/env bash
# Sets up, builds and runs every test: first a clang build with the address and undefined
# sanitizers, whose libraries also carry libFuzzer's coverage so the fuzz targets link there too,
# and the tests of the threaded parts in a clang build with the thread sanitizer; then a lightly
# optimised GCC build (-O1, no debug info: it compiles in about half the time of -O2 -g and still
# lets the optimiser's warnings through), and its Debian package installed into a scratch folder
# and run. Warnings are errors in all, so both compilers' warnings are heeded.
# Last, the fuzz targets' short regression (scripts/fuzz.sh), one line per target.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$here/scripts/setup.sh"
jobs=${LEXILOOP_JOBS:-$(nproc)}
build() {  # build DIR cmake-args...
  local dir=$1; shift
  cmake -S "$here" -B "$dir" -DLEXILOOP_WERROR=ON "$@" >/dev/null
  cmake --build "$dir" -j"$jobs"
}
# A sanitizer build folder left by another compiler is started afresh: CMake cannot switch one.
if [[ -f "$here/build/asan/CMakeCache.txt" ]] && ! grep -q '^CMAKE_CXX_COMPILER:.*clang++' "$here/build/asan/CMakeCache.txt"; then
  rm -rf "$here/build/asan"
fi
# Line tables are all the sanitizers' reports need; full debug info made this build a fifth slower.
build "$here/build/asan" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DLEXILOOP_SANITIZE=ON -DLEXILOOP_FUZZ=ON -DLEXILOOP_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS_DEBUG=-gline-tables-only -DCMAKE_C_FLAGS_DEBUG=-gline-tables-only
ASAN_OPTIONS=detect_leaks=1 ctest --test-dir "$here/build/asan" -j"$jobs" --output-on-failure
# The tests that run code on more than one thread (the log, the main-thread queue, the audio
# mixer, the background painter, the game's cloud connection, the server's worker pool) under the
# thread sanitizer. Only their one program is built: the whole tree under it would cost as much
# again as the build above. tests/tsan.supp names the reports left to system libraries, and why.
if [[ -f "$here/build/tsan/CMakeCache.txt" ]] && ! grep -q '^CMAKE_CXX_COMPILER:.*clang++' "$here/build/tsan/CMakeCache.txt"; then
  rm -rf "$here/build/tsan"
fi
cmake -S "$here" -B "$here/build/tsan" -DLEXILOOP_WERROR=ON -DLEXILOOP_TSAN=ON -DLEXILOOP_BENCH=OFF \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
  "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -gline-tables-only" "-DCMAKE_C_FLAGS_DEBUG=-O1 -gline-tables-only" >/dev/null
cmake --build "$here/build/tsan" -j"$jobs" --target lexiloop_thread_tests
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$here/tests/tsan.supp" \
  ctest --test-dir "$here/build/tsan" -j"$jobs" --output-on-failure
build "$here/build/check" -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O1 -DNDEBUG"
ctest --test-dir "$here/build/check" -j"$jobs" --output-on-failure
# The Debian package of the -O1 tree, unpacked into a scratch folder and run from there.
bash "$here/scripts/package-check.sh" "$here/build/check"
# The readers of saved games, assets and driver lines under libFuzzer: a fixed number of inputs
# from a fixed seed on each target, a regression on the corpus in tests/fuzz/corpus.
LEXILOOP_FUZZ_BUILD="$here/build/asan" bash "$here/scripts/fuzz.sh"
