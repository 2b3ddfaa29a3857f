#!/usr/bin/env bash
# Builds the release Debian package and proves it on this machine as a player would use it:
# `apt install ./catcafe_<version>_<arch>.deb` (which fetches whatever it depends on), the game
# run from the installed program headless, the bot playing a minute of a day to a screenshot, the desktop entry
# and metainfo validated where they were installed, then the package removed again (unless
# --keep is given). Needs root or sudo and a package manager that can reach its archive.
# The release build lives in build/package (CATCAFE_PACKAGE_BUILD chooses another folder).
#   tools/package-check.sh [--keep]
set -euo pipefail
cd "$(dirname "$0")/.."
keep=false
[ "${1:-}" = "--keep" ] && keep=true
sudo_cmd=""
[ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"

tools/install-deps.sh
build=${CATCAFE_PACKAGE_BUILD:-build/package}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCATCAFE_TESTS=OFF -DCATCAFE_BENCH=OFF >/dev/null
cmake --build "$build" --target catcafe catcafe_desktop
out=$build/deb
rm -rf "$out"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" >/dev/null
deb=$(ls "$out"/catcafe_*_*.deb)
echo "built $deb"
dpkg --contents "$deb"

DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq "./$deb"
trap '$keep || DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get remove -y -qq catcafe' EXIT

id=$(dpkg -L catcafe | sed -n 's|^/usr/share/applications/\(.*\)\.desktop$|\1|p')
desktop-file-validate "/usr/share/applications/$id.desktop"
appstreamcli validate --no-net "/usr/share/metainfo/$id.metainfo.xml"
man -w catcafe >/dev/null

work=$(mktemp -d)
(cd "$work" && env -u CATCAFE_ASSET_DIR HOME="$work" SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
   catcafe --headless --scene 1 --autoplay --trace "$work/trace.jsonl" --screenshot "$work/cafe.png" --at 60)
file "$work/cafe.png"
grep -c '"event":"pay"' "$work/trace.jsonl" | sed 's/^/customers paid in the first minute: /'
grep -q '"event":"pay"' "$work/trace.jsonl"
echo "the package installs, validates and plays (screenshot and trace in $work)"
