#!/usr/bin/env bash
# Sets up, builds and starts lexiloop-cloud; any arguments are passed on to it. Without a
# --database it keeps everything in one SQLite file under ~/.local/share/lexiloop-cloud.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$here/scripts/setup.sh"
cmake -S "$here" -B "$here/build/release" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$here/build/release" -j"${LEXILOOP_JOBS:-$(nproc)}" --target lexiloop-cloud
args=("$@")
if [[ " $* " != *" --database "* && " $* " != *" --database="* && " $* " != *" --help "* ]]; then
  data="${XDG_DATA_HOME:-$HOME/.local/share}/lexiloop-cloud"
  mkdir -p -m 700 "$data"
  args+=(--database "sqlite:$data/cloud.db")
fi
exec "$here/build/release/tools/cloud/lexiloop-cloud" "${args[@]}"
