#!/usr/bin/env bash
# Installs the pinned word-frequency list (package.json and package-lock.json beside this script:
# the version and its integrity hash) into the git-ignored node_modules here. Only needed to
# write or check the committed rank file; building, playing and testing read that file instead.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
command -v npm >/dev/null || { echo "npm is missing: sudo apt-get install -y npm"; exit 1; }
npm ci --prefix "$here" --no-audit --no-fund --silent
