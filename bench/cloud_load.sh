#!/usr/bin/env bash
# The cloud server's load run, twice: one server on SQLite, then two servers sharing one
# throwaway PostgreSQL (pg_virtualenv), the players' requests alternating between them.
# Usage: bash bench/cloud_load.sh [BUILD_DIR] [bench_cloud_load options]; the build needs
# lexiloop-cloud and bench_cloud_load (a Release build: see the README's Developer tools).
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$here/build/rel}
shift || true
server=$build/tools/cloud/lexiloop-cloud
bench=$build/bench/bench_cloud_load
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT

# Starts a server in the background on PORT with the remaining arguments; waits until it answers.
start() {
  local port=$1; shift
  "$server" --listen "127.0.0.1:$port" --sign-ins-per-minute 0 --threads 64 "$@" 2>>"$work/server.log" &
  for _ in $(seq 100); do
    (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && return 0
    sleep 0.1
  done
  echo "the server on port $port did not start:"; cat "$work/server.log"; exit 1
}

echo "== SQLite, one server"
start 18470 --database "sqlite:$work/load.db"
"$bench" --server http://127.0.0.1:18470 "$@"
kill %1; wait %1 2>/dev/null || true

echo "== PostgreSQL, two servers"
export server bench work
pg_virtualenv -t -o max_connections=200 bash -c "
  $(declare -f start)
  start 18471 --database postgresql:// --signing-key '$work/pg.key'
  start 18472 --database postgresql:// --signing-key '$work/pg.key'
  '$bench' --server http://127.0.0.1:18471 --server http://127.0.0.1:18472 $*
  status=\$?
  kill \$(jobs -p); wait
  exit \$status"
