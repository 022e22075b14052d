#!/usr/bin/env bash
# Pictures of the play and results screens for a person to judge, made by the scenario driver on
# new profiles at a fixed clock: a fresh level, a level with hints and found words, a daily puzzle,
# the results of a progress level, a daily puzzle and a repeat level, and the home screen.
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

# Today's daily gift counts as taken in every saved game below, so its popup leaves the screens
# to be seen: the clock's moment as the saved game counts it, the wall clock read as UTC.
now=$(TZ=UTC date -d 2026-03-05T10:00 +%s)

# Runs the driver lines of standard input on a new profile; any refused line stops the script.
shoot() {
    local name=$1 answers
    answers=$("$game" --script - --data-dir "$profiles/$name" --clock 2026-03-05T10:00 --window "${window:-540x960}" 2>/dev/null)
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
# The words, their cells and the level's id come from the level's asset (one JSON line, its word
# records in a fixed field order), so a regenerated level still gets its pictures: words 1 and 5
# are swiped; words 2, 4 and 6 each show a hint on their last letter that neither swiped word has.
level=$(<"$here/assets/Levels/en/Progress/Level-420.json")
level_id=$(grep -o '"levelId":[0-9]*' <<<"$level" | cut -d: -f2)
record='"word":"([a-z]+)","startPosition":\{"x":([0-9]+),"y":([0-9]+)\},"direction":([01])'
words=() cells=() rest=$level
while [[ $rest =~ $record ]]; do
    w=${BASH_REMATCH[1]} x=${BASH_REMATCH[2]} y=${BASH_REMATCH[3]} d=${BASH_REMATCH[4]} list=""
    for ((i = 0; i < ${#w}; i++)); do  # across runs to larger x, down to smaller y
        list+=" $((d == 0 ? x + i : x)),$((d == 0 ? y : y - i)),${w:i:1}"
    done
    words+=("${w^^}") cells+=("$list")
    rest=${rest#*"${BASH_REMATCH[0]}"}
done
hints=""
for k in 1 3 5; do
    hint=""
    for cell in ${cells[k]}; do
        [[ " ${cells[0]} ${cells[4]} " == *" $cell "* ]] || hint=$cell
    done
    IFS=, read -r x y letter <<<"$hint"
    hints+="${hints:+,}{\"position\":{\"x\":$x,\"y\":$y},\"letter\":$(printf '%d' "'$letter"),\"state\":1}"
done
shoot hints <<EOF
{"cmd":"start"}
{"cmd":"setDocument","document":{"version":1,"inventory":[{"type":1,"amount":420},{"type":2,"amount":740},{"type":3,"amount":1250}],"lastDailyGiftClaimTime":$now,"progressPlayData":{"levelId":$level_id,"levelNo":420,"version":0,"otherWords":[],"letters":[$hints],"wisdom":0}}}
{"cmd":"advance","seconds":2}
{"cmd":"tap","target":"LevelFinishEventPopup.backButton"}
{"cmd":"advance","seconds":1}
{"cmd":"tap","target":"PlayButton"}
{"cmd":"advance","seconds":3}
{"cmd":"swipe","letters":"${words[0]}"}
{"cmd":"advance","seconds":2}
{"cmd":"swipe","letters":"${words[4]}"}
{"cmd":"advance","seconds":2}
{"cmd":"screenshot","path":"$out/hints-and-found-words.png"}
EOF

# The daily puzzle from the home screen of a level-60 player, then its results.
shoot daily <<EOF
{"cmd":"start"}
{"cmd":"setDocument","document":{"version":1,"inventory":[{"type":1,"amount":60},{"type":2,"amount":520},{"type":3,"amount":180}],"lastDailyGiftClaimTime":$now}}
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
{"cmd":"setDocument","document":{"version":1,"inventory":[{"type":1,"amount":7},{"type":2,"amount":360},{"type":3,"amount":42}],"lastDailyGiftClaimTime":$now}}
{"cmd":"tap","target":"PlayButton"}
{"cmd":"advance","seconds":3}
{"cmd":"solve"}
{"cmd":"advance","seconds":7}
{"cmd":"screenshot","path":"$out/results-progress.png"}
EOF

# Level 3 played again by a level-60 player.
shoot repeat <<EOF
{"cmd":"start"}
{"cmd":"setDocument","document":{"version":1,"inventory":[{"type":1,"amount":60},{"type":2,"amount":520},{"type":3,"amount":180}],"lastDailyGiftClaimTime":$now}}
{"cmd":"startLevel","mode":"Repeat","number":3}
{"cmd":"advance","seconds":3}
{"cmd":"solve"}
{"cmd":"advance","seconds":6}
{"cmd":"screenshot","path":"$out/results-repeat.png"}
EOF

# Level 84 with its first 30 extra words found: the list, then the share-for-help picture, which
# the headless game saves in the profile's Pictures/Lexiloop.
level=$(<"$here/assets/Levels/en/Progress/Level-84.json")
level_id=$(grep -o '"levelId":[0-9]*' <<<"$level" | cut -d: -f2)
extra=$(grep -o '"otherWords":\[[^]]*\]' <<<"$level" | grep -o '"[a-z]*"' | head -30 |
    sed 's/.*/{"word":&,"found":true}/' | paste -sd,)
shoot extrawords <<EOF
{"cmd":"start"}
{"cmd":"setDocument","document":{"version":1,"inventory":[{"type":1,"amount":84},{"type":2,"amount":740},{"type":3,"amount":1250}],"lastDailyGiftClaimTime":$now,"tutorialData":{"swipe":true},"progressPlayData":{"levelId":$level_id,"levelNo":84,"version":0,"otherWords":[$extra],"letters":[],"wisdom":0}}}
{"cmd":"tap","target":"PlayButton"}
{"cmd":"advance","seconds":3}
{"cmd":"tap","target":"OtherWordsButton"}
{"cmd":"advance","seconds":1}
{"cmd":"screenshot","path":"$out/extra-words-list.png"}
{"cmd":"tap","target":"OtherWordsUI.backButton"}
{"cmd":"advance","seconds":1}
{"cmd":"tap","target":"ShareHelpButton"}
{"cmd":"advance","seconds":1}
{"cmd":"tap","target":"ShareHelpPopup.ShareButton"}
{"cmd":"advance","seconds":1}
EOF
cp "$(ls "$profiles/extrawords/Pictures/Lexiloop/"*.png | head -1)" "$out/share-picture.png"

# The home screen at the levels that bring its buttons in (daily puzzle 13, quests 50, weekly
# events 85), of a new and of a long-time player, in a phone's window and at full HD: today's gift
# taken, a special offer running for the last, and the week's event popup that greets a level-85
# player closed.
homes=()
for window in 540x960 1080x1920; do
    for level in 2 13 50 85 1500; do
        offer=""
        [[ $level == 1500 ]] && offer=',"specialOfferData":{"offerDataItems":[{"productId":"special_pack1","beginTime":'$now',"purchaseAmount":0,"shownAmount":1}]}'
        close='{"cmd":"advance","seconds":0}'
        ((level >= 85)) && close='{"cmd":"back"}'
        shoot "home-$level-$window" <<EOF
{"cmd":"start"}
{"cmd":"setDocument","document":{"version":1,"inventory":[{"type":1,"amount":$level},{"type":2,"amount":1234},{"type":3,"amount":9999999}],"lastDailyGiftClaimTime":$now,"tutorialData":{"swipe":true}$offer}}
{"cmd":"advance","seconds":3}
$close
{"cmd":"advance","seconds":2}
{"cmd":"screenshot","path":"$out/home-$level-$window.png"}
EOF
        homes+=("home-$level-$window.png")
    done
done
unset window

echo "screenshots: wrote $(cd "$out" && ls ${homes[*]} fresh-level.png hints-and-found-words.png daily-puzzle.png results-progress.png results-daily.png results-repeat.png extra-words-list.png share-picture.png | tr '\n' ' ')to $out"
