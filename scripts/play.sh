#!/usr/bin/env bash
# Sets up, builds and starts the game; any arguments are passed on to lexiloop.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$here/scripts/setup.sh"
cmake -S "$here" -B "$here/build/release" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$here/build/release" -j"${LEXILOOP_JOBS:-$(nproc)}" --target lexiloop
exec "$here/build/release/src/lexiloop" "$@"
