#!/usr/bin/env bash
# Runs the layout comparison: writes 200 word sets with the generator (into a scratch folder, not
# the repo's assets), lays them out with ours and with the npm package, and prints the figures.
# Usage: tools/layout-compare/run.sh BUILD_DIR [CAP [ATTEMPTS]]
# CAP: our largest board side (default 40, no real cap); ATTEMPTS: word orders we try (default 32).
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=${1:?build folder with tools/levelgen/lexiloop-levelgen}
cap=${2:-40}
attempts=${3:-32}
gen="$build/tools/levelgen/lexiloop-levelgen"
bash "$here/install.sh" >/dev/null
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
"$gen" --assets "$scratch/assets" --write-sets "$scratch/sets.json" 2>/dev/null
"$gen" --layout-sets "$scratch/sets.json" --cap "$cap" --attempts "$attempts" > "$scratch/ours.json"
node "$here/compare.js" "$scratch/sets.json" "$scratch/ours.json"
