#!/usr/bin/env bash
# Installs what the build needs, then builds and runs every test: the whole suite under the address
# and undefined-behaviour sanitizers (a debug build, its asserts on), and a debug build of the
# program alone for the checks a sanitizer build cannot make (a real window with the system's GL,
# the install and the Debian package, and clang's pass over every source for template bodies that
# an optimised link would miss). Fails when any test fails.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
start=$(date +%s)
for preset in program asan; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
  ctest --preset "$preset"
done
echo "all tests passed in $(( $(date +%s) - start )) s"
