#!/usr/bin/env bash
# The cloud server's load run: one server on SQLite, then two servers sharing one throwaway
# PostgreSQL (pg_virtualenv), the players' requests alternating between them, and last the time
# the two take to serve again after PostgreSQL restarts under load. By default 1,000 players on
# 1,000 connections at once (one in twenty signing in with a password) save and read back 20
# times each while 10,000 idle and 1,000 slow connections are held open; the servers run with
# their default thread count. After each run it prints the servers' peak memory (VmHWM).
# Usage: bash bench/cloud_load.sh [BUILD_DIR] [bench_cloud_load options]; the build needs
# lexiloop-cloud and bench_cloud_load (a Release build: see the README's Developer tools).
# LEXILOOP_CLOUD_SERVER=PATH measures another lexiloop-cloud binary (an older tree's, say) under
# the same load; LEXILOOP_LOAD_PARTS="sqlite postgresql restart" picks the parts to run.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$here/build/rel}
shift || true
server=${LEXILOOP_CLOUD_SERVER:-$build/tools/cloud/lexiloop-cloud}
bench=$build/bench/bench_cloud_load
parts=${LEXILOOP_LOAD_PARTS:-sqlite postgresql restart}
load=(--players 1000 --saves 20 --password-percent 5 --idle 10000 --slow 1000 --seconds 300 "$@")
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT
ulimit -n "$(ulimit -Hn)"

# Starts a server in the background on PORT with the remaining arguments; waits until it answers.
start() {
  local port=$1; shift
  "$server" --listen "127.0.0.1:$port" --sign-ins-per-minute 0 "$@" 2>>"$work/server.log" &
  echo $! >"$work/pid.$port"
  for _ in $(seq 100); do
    [[ $(curl -s -o /dev/null -w '%{http_code}' "http://127.0.0.1:$port/v1/health") == 200 ]] && return 0
    sleep 0.1
  done
  echo "the server on port $port did not start:"; cat "$work/server.log"; exit 1
}
# The peak resident memory of the server on PORT.
peak() {
  awk -v p="$1" '/VmHWM/ {printf "server on port %s: peak RSS %.1f MB\n", p, $2 / 1024}' "/proc/$(cat "$work/pid.$1")/status"
}
stop() { kill "$(cat "$work/pid.$1")"; wait "$(cat "$work/pid.$1")" 2>/dev/null || true; }

echo "== $("$server" --version), load: ${load[*]}"
status=0
if [[ " $parts " == *" sqlite "* ]]; then
  echo "== SQLite, one server"
  start 18470 --database "sqlite:$work/load.db"
  "$bench" --server http://127.0.0.1:18470 "${load[@]}" || status=1
  peak 18470
  stop 18470
fi

if [[ " $parts " == *" postgresql "* || " $parts " == *" restart "* ]]; then
  export server bench work parts
  pg_virtualenv -t -o max_connections=200 bash -c "
    set -u
    $(declare -f start peak stop)
    start 18471 --database postgresql:// --signing-key '$work/pg.key'
    start 18472 --database postgresql:// --signing-key '$work/pg.key'
    status=0
    if [[ ' $parts ' == *' postgresql '* ]]; then
      echo '== PostgreSQL, two servers'
      '$bench' --server http://127.0.0.1:18471 --server http://127.0.0.1:18472 ${load[*]} || status=1
      peak 18471; peak 18472
    fi
    if [[ ' $parts ' == *' restart '* ]]; then
      # Few enough players that a thread-per-connection server is not already full.
      echo '== PostgreSQL restarted under load (8 players saving without pause for 40 s)'
      '$bench' --server http://127.0.0.1:18471 --server http://127.0.0.1:18472 --players 8 --saves 1000000 \
        --password-percent 0 --idle 0 --slow 0 --seconds 40 >'$work/restart-load.txt' 2>&1 &
      loadpid=\$!
      sleep 10
      pg_ctlcluster \"\$PGVERSION\" regress stop -m fast
      sleep 3
      pg_ctlcluster \"\$PGVERSION\" regress start
      up=\$(date +%s.%N)
      # Back when each server stores a new user again (a write through its database pool).
      for port in 18471 18472; do
        back=''
        while [[ \$(echo \"\$(date +%s.%N) - \$up < 30\" | bc) == 1 ]]; do
          code=\$(curl -s -m 2 -o /dev/null -w '%{http_code}' -X POST -d '{}' http://127.0.0.1:\$port/v1/auth/anonymous)
          if [[ \$code == 201 ]]; then back=\$(date +%s.%N); break; fi
          sleep 0.05
        done
        if [[ -n \$back ]]; then
          printf 'server on port %s serves again %.2f s after PostgreSQL is back\n' \$port \$(echo \"\$back - \$up\" | bc)
        else
          echo \"server on port \$port: not serving 30 s after PostgreSQL is back\"; status=1
        fi
      done
      for port in 18471 18472; do
        printf 'server on port %s: /v1/health %s\n' \$port \"\$(curl -s -m 2 http://127.0.0.1:\$port/v1/health)\"
      done
      wait \$loadpid || true
      loadend=\$(date +%s.%N)
      echo 'the load meanwhile:'; sed 's/^/  /' '$work/restart-load.txt'
      # Service is back for good when no request fails any more.
      last=\$(awk '/^last failed request at/ {print \$5}' '$work/restart-load.txt')
      if [[ -n \$last ]]; then
        printf 'the last failed request came %.2f s after PostgreSQL was back (the load ran on for %.1f s more)\n' \
          \$(echo \"\$last - \$up\" | bc) \$(echo \"\$loadend - \$last\" | bc)
      fi
    fi
    stop 18471; stop 18472
    exit \$status" || status=1
fi
exit $status
