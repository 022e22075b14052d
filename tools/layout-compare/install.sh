#!/usr/bin/env bash
# Installs the npm layout generator used only for the side-by-side comparison, into a git-ignored
# folder beside this script. The game and its build never use it.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
command -v npm >/dev/null || { echo "npm is missing: sudo apt-get install -y npm"; exit 1; }
[[ -d "$here/node_modules/crossword-layout-generator" ]] && exit 0
npm install --prefix "$here" --no-save --no-audit --no-fund crossword-layout-generator
