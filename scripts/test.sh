#!/usr/bin/env bash
# Sets up, builds and runs every test: first an address+undefined sanitizer build, then the
# regular build with warnings as errors. The output ends with CTest's summary of the latter.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$here/scripts/setup.sh"
jobs=${LEXILOOP_JOBS:-$(nproc)}
build() {  # build DIR cmake-args...
  local dir=$1; shift
  cmake -S "$here" -B "$dir" -DLEXILOOP_WERROR=ON "$@" >/dev/null
  cmake --build "$dir" -j"$jobs"
}
build "$here/build/asan" -DLEXILOOP_SANITIZE=ON -DLEXILOOP_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug
ASAN_OPTIONS=detect_leaks=1 ctest --test-dir "$here/build/asan" -j"$jobs" --output-on-failure
build "$here/build/release" -DCMAKE_BUILD_TYPE=RelWithDebInfo
ctest --test-dir "$here/build/release" -j"$jobs" --output-on-failure
