#!/usr/bin/env bash
# Installs what the game needs, builds the release program and plays it. Extra arguments go to
# catcafe (try --help).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target catcafe
exec build/release/app/catcafe "$@"
