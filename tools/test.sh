#!/usr/bin/env bash
# Installs what the build needs, then builds and runs every test twice: a debug build, and a build
# under the address and undefined-behaviour sanitizers. Fails when any test fails. (An optimised
# build's link is guarded by the debug build's catcafe_template_bodies test, for a fraction of the
# time a third build would take.)
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
start=$(date +%s)
for preset in debug asan; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
  ctest --preset "$preset"
done
echo "all tests passed in $(( $(date +%s) - start )) s"
