#!/usr/bin/env bash
# Builds the release Debian package as Debian builds its packages and proves it on this machine as
# a player would use it: compiled with dpkg-buildflags' hardening flags (all of them: stack
# protector, fortify, relro and bind-now, PIE), the program in /usr/games as Debian keeps games;
# lintian reads it and must find no error and no warning; `apt install ./catcafe_<version>_<arch>.deb`
# (which fetches whatever it depends on), the game run from the installed program headless, the bot
# playing a minute of a day to a screenshot, the desktop entry and metainfo validated where they
# were installed, then the package removed again (unless --keep is given). Needs root or sudo and
# a package manager that can reach its archive (lintian is installed when missing; CI does not run
# this). The release build lives in build/package (CATCAFE_PACKAGE_BUILD chooses another folder).
#   tools/package-check.sh [--keep]
set -euo pipefail
cd "$(dirname "$0")/.."
keep=false
[ "${1:-}" = "--keep" ] && keep=true
sudo_cmd=""
[ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"

tools/install-deps.sh
command -v lintian >/dev/null || DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq lintian
build=${CATCAFE_PACKAGE_BUILD:-build/package}
flag() { DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get "$1"; }
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCATCAFE_TESTS=OFF -DCATCAFE_BENCH=OFF \
  -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_BINDIR=games \
  -DCMAKE_CXX_FLAGS="$(flag CPPFLAGS) $(flag CXXFLAGS)" -DCMAKE_EXE_LINKER_FLAGS="$(flag LDFLAGS)" >/dev/null
cmake --build "$build" --target catcafe catcafe_desktop
out=$build/deb
rm -rf "$out"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" >/dev/null
deb=$(ls "$out"/catcafe_*_*.deb)
echo "built $deb"
dpkg --contents "$deb"
lintian --fail-on error,warning --info "$deb"
echo "lintian: no error and no warning"

DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq "./$deb"
trap '$keep || DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get remove -y -qq catcafe' EXIT

id=$(dpkg -L catcafe | sed -n 's|^/usr/share/applications/\(.*\)\.desktop$|\1|p')
desktop-file-validate "/usr/share/applications/$id.desktop"
appstreamcli validate --no-net "/usr/share/metainfo/$id.metainfo.xml"
man -w catcafe >/dev/null

work=$(mktemp -d)
(cd "$work" && env -u CATCAFE_ASSET_DIR HOME="$work" SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
   /usr/games/catcafe --headless --scene 1 --autoplay --trace "$work/trace.jsonl" --screenshot "$work/cafe.png" --at 60)
file "$work/cafe.png"
grep -c '"event":"pay"' "$work/trace.jsonl" | sed 's/^/customers paid in the first minute: /'
grep -q '"event":"pay"' "$work/trace.jsonl"
echo "the package installs, validates and plays (screenshot and trace in $work)"
