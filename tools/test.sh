#!/usr/bin/env bash
# Installs what the build needs, then builds and runs every test twice: a release build (the
# program as players get it; an optimised build of every target also catches a template used where
# its body was never included, which a debug build can hide), and a debug build under the address
# and undefined-behaviour sanitizers (the asserts on). Fails when any test fails.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
start=$(date +%s)
for preset in release asan; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
  ctest --preset "$preset"
done
echo "all tests passed in $(( $(date +%s) - start )) s"
