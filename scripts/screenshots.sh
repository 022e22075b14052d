#!/usr/bin/env bash
# Pictures of the play and results screens for a person to judge, made by the scenario driver on
# new profiles at a fixed clock: a fresh level, a level with hints and found words, a daily puzzle,
# and the results of a progress level, a daily puzzle and a repeat level.
# Usage: scripts/screenshots.sh [OUTDIR]   (default: build/screenshots; LEXILOOP=path picks the game)
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
out=$(mkdir -p "${1:-$here/build/screenshots}" && cd "${1:-$here/build/screenshots}" && pwd)
game=${LEXILOOP:-}
if [[ -z "$game" ]]; then
    cmake -S "$here" -B "$here/build/release" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$here/build/release" -j"${LEXILOOP_JOBS:-$(nproc)}" --target lexiloop >/dev/null
    game="$here/build/release/src/lexiloop"
fi
profiles=$(mktemp -d)
trap 'rm -rf "$profiles"' EXIT

# Runs the driver lines of standard input on a new profile; any refused line stops the script.
shoot() {
    local name=$1 answers
    answers=$("$game" --script - --data-dir "$profiles/$name" --clock 2026-03-05T10:00 --window 540x960 2>/dev/null)
    if grep -q '"ok":false' <<<"$answers"; then
        echo "screenshots: $name: $(grep '"ok":false' <<<"$answers" | head -1)" >&2
        exit 1
    fi
}

# A new player's first level.
shoot fresh <<EOF
{"cmd":"start"}
{"cmd":"advance","seconds":3}
{"cmd":"screenshot","path":"$out/fresh-level.png"}
EOF

# Level 420 with three hint letters kept in the saved game, then two words found on the wheel.
shoot hints <<EOF
{"cmd":"start"}
{"cmd":"setDocument","document":{"version":1,"inventory":[{"type":1,"amount":420},{"type":2,"amount":740},{"type":3,"amount":1250}],"progressPlayData":{"levelId":839831294,"levelNo":420,"version":0,"otherWords":[],"letters":[{"position":{"x":0,"y":3},"letter":97,"state":1},{"position":{"x":2,"y":1},"letter":101,"state":1},{"position":{"x":6,"y":1},"letter":101,"state":1}],"wisdom":0}}}
{"cmd":"tap","target":"PlayButton"}
{"cmd":"advance","seconds":3}
{"cmd":"swipe","letters":"LANCE"}
{"cmd":"advance","seconds":2}
{"cmd":"swipe","letters":"LACE"}
{"cmd":"advance","seconds":2}
{"cmd":"screenshot","path":"$out/hints-and-found-words.png"}
EOF

# The daily puzzle from the home screen of a level-60 player, then its results.
shoot daily <<EOF
{"cmd":"start"}
{"cmd":"setDocument","document":{"version":1,"inventory":[{"type":1,"amount":60},{"type":2,"amount":520},{"type":3,"amount":180}]}}
{"cmd":"tap","target":"DailyPuzzleButton"}
{"cmd":"advance","seconds":3}
{"cmd":"screenshot","path":"$out/daily-puzzle.png"}
{"cmd":"solve"}
{"cmd":"advance","seconds":7}
{"cmd":"screenshot","path":"$out/results-daily.png"}
EOF

# Progress level 7 of the set of levels 1 to 10.
shoot progress <<EOF
{"cmd":"start"}
{"cmd":"setDocument","document":{"version":1,"inventory":[{"type":1,"amount":7},{"type":2,"amount":360},{"type":3,"amount":42}]}}
{"cmd":"tap","target":"PlayButton"}
{"cmd":"advance","seconds":3}
{"cmd":"solve"}
{"cmd":"advance","seconds":7}
{"cmd":"screenshot","path":"$out/results-progress.png"}
EOF

# Level 3 played again by a level-60 player.
shoot repeat <<EOF
{"cmd":"start"}
{"cmd":"setDocument","document":{"version":1,"inventory":[{"type":1,"amount":60},{"type":2,"amount":520},{"type":3,"amount":180}]}}
{"cmd":"startLevel","mode":"Repeat","number":3}
{"cmd":"advance","seconds":3}
{"cmd":"solve"}
{"cmd":"advance","seconds":6}
{"cmd":"screenshot","path":"$out/results-repeat.png"}
EOF

echo "screenshots: wrote $(cd "$out" && ls fresh-level.png hints-and-found-words.png daily-puzzle.png results-progress.png results-daily.png results-repeat.png | tr '\n' ' ')to $out"
