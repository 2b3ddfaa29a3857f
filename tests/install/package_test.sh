#!/usr/bin/env bash
# The Debian package: `cpack -G DEB` from the build makes catcafe_<version>_<arch>.deb, whose
# contents hold the program, its data, the desktop entry, the metainfo, the icons and the manual
# page under /usr, and whose dependencies were computed from the program's libraries (dpkg-shlibdeps)
# and name the fonts it reads, the sound font recommended; the copyright and changelog Debian asks
# for are there and the description's lines are short. Installing it, and lintian's reading, are
# tools/package-check.sh's part (it needs root and a package manager); this builds and reads it.
# Usage: package_test.sh BUILD_DIR
set -uo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }

(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1) ||
  { cat "$work/cpack.log"; echo "FAILED: cpack -G DEB"; exit 1; }
deb=$(ls "$work"/out/catcafe_*_*.deb 2>/dev/null | head -1)
[ -n "$deb" ] || { cat "$work/cpack.log"; echo "FAILED: no catcafe_<version>_<arch>.deb"; exit 1; }
version=$(dpkg-deb -f "$deb" Version)
arch=$(dpkg-deb -f "$deb" Architecture)
[ "$(basename "$deb")" = "catcafe_${version}_${arch}.deb" ] || fail "the package is named $(basename "$deb")"
[ "$arch" = "$(dpkg --print-architecture)" ] || fail "the package is for $arch"

contents=$(dpkg --contents "$deb")
bindir=$(sed -n 's/^CMAKE_INSTALL_BINDIR:[A-Z]*=//p' "$build/CMakeCache.txt")
id=$(grep -o 'usr/share/applications/[^ ]*\.desktop' <<<"$contents" | head -1 | sed 's|.*/||; s|\.desktop$||')
[ -n "$id" ] || fail "no desktop entry in the package"
for f in "./usr/${bindir:-bin}/catcafe" ./usr/share/catcafe/tables/cafe1_difficulty.csv ./usr/share/catcafe/cafes/cafe2.csv \
         "./usr/share/applications/$id.desktop" "./usr/share/metainfo/$id.metainfo.xml" \
         "./usr/share/icons/hicolor/48x48/apps/$id.png" "./usr/share/icons/hicolor/256x256/apps/$id.png" \
         "./usr/share/icons/hicolor/scalable/apps/$id.svg" ./usr/share/man/man6/catcafe.6.gz \
         ./usr/share/doc/catcafe/copyright ./usr/share/doc/catcafe/changelog.gz; do
  grep -q " $f\$" <<<"$contents" || fail "the package does not hold $f"
done

depends=$(dpkg-deb -f "$deb" Depends)
for needed in libsdl2-2.0-0 libsdl2-ttf-2.0-0 libcairo2 libfluidsynth3 libpng16-16 libc6 libstdc++6 \
              fonts-quicksand fonts-noto-color-emoji; do
  grep -q "\b$needed\b" <<<"$depends" || fail "the package does not depend on $needed (Depends: $depends)"
done
grep -q "(>= " <<<"$depends" || fail "no library version in Depends: dpkg-shlibdeps did not run ($depends)"
# The game has its own synth for the music, so a sound font is recommended, not needed; any General
# MIDI one will do.
grep -q "soundfont" <<<"$depends" && fail "the package depends on a sound font ($depends)"
[ "$(dpkg-deb -f "$deb" Recommends)" = "timgm6mb-soundfont | sf2-soundfont-gm" ] ||
  fail "the package does not recommend a sound font (Recommends: $(dpkg-deb -f "$deb" Recommends))"
long=$(dpkg-deb -f "$deb" Description | awk 'length > 80')
[ -z "$long" ] || fail "the package's description has lines over 80 characters: $long"

if ((failures)); then
  echo "$failures checks failed"
  exit 1
fi
echo "$(basename "$deb"): every file there; Depends: $depends"
