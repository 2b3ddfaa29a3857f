#!/usr/bin/env bash
# The game installed like a desktop game: `cmake --install` into a temporary prefix, the tree then
# moved elsewhere (an installed game finds its data from wherever its program lives), and checked:
#   - the program, its data, the desktop entry, the metainfo, every icon and the manual page are there;
#   - the desktop entry passes desktop-file-validate and the metainfo appstreamcli validate --no-net;
#   - the manual page reads without warnings and lists the program's options, with no placeholder
#     for the install folder, none of the option parser's type labels, and the keys the README names;
#   - the program names no build folder to load libraries from;
#   - the installed program runs headless to a screenshot from a foreign folder, with no asset
#     folder given, and what it plays is the installed data (a table moved in the installed layout
#     is where the day's trace says it is), so nothing is read from the source or build tree;
#   - it reads its installed art atlas, and without it says so in one line and draws the same picture.
# Usage: install_test.sh BUILD_DIR
set -uo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }

cmake --install "$build" --prefix "$work/first" >"$work/install.log" 2>&1 || { cat "$work/install.log"; echo "FAILED: cmake --install"; exit 1; }
mv "$work/first" "$work/moved"
prefix=$work/moved
desktop=$(ls "$prefix"/share/applications/*.desktop 2>/dev/null | head -1)
[ -n "$desktop" ] || { echo "FAILED: no desktop entry installed"; exit 1; }
id=$(basename "$desktop" .desktop)

for f in bin/catcafe share/catcafe/tables/cafe1_difficulty.csv share/catcafe/tables/cafe3_obstacles.csv \
         share/catcafe/cafes/cafe1.csv share/catcafe/cafes/customers.csv \
         "share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml" \
         "share/icons/hicolor/scalable/apps/$id.svg" share/man/man6/catcafe.6.gz share/doc/catcafe/copyright \
         share/doc/catcafe/changelog.gz; do
  [ -s "$prefix/$f" ] || fail "$f is not installed"
done
for size in 16 22 24 32 48 64 128 256 512; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png"
  file "$icon" 2>/dev/null | grep -q "PNG image data, $size x $size" || fail "no ${size}x${size} icon ($icon)"
done
grep -q "^Icon=$id$" "$desktop" || fail "the desktop entry does not name the icon $id"
grep -q "^Categories=Game;" "$desktop" || fail "the desktop entry is not in the Game category"
grep -q "^StartupWMClass=catcafe$" "$desktop" || fail "the desktop entry does not name the window's class catcafe"

desktop-file-validate "$desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" >"$work/appstream.log" 2>&1 ||
  { cat "$work/appstream.log"; fail "appstreamcli validate --no-net"; }

man_text=$(LC_ALL=C.UTF-8 MANWIDTH=100 man --warnings -l "$prefix/share/man/man6/catcafe.6.gz" 2>"$work/man.err")
[ -s "$work/man.err" ] && { cat "$work/man.err"; fail "the manual page has warnings"; }
for option in --headless --scene --screenshot --data-dir --autoplay; do
  grep -q -- "$option" <<<"$man_text" || fail "the manual page does not list $option"
done
grep -E -- '<prefix>|Excludes|Needs:|TEXT|UINT|FLOAT|INT:' <<<"$man_text" &&
  fail "the manual page shows a placeholder or the option parser's labels"
readme="$(dirname "$0")/../../README.md"
for key in "Return or Space" "Tab and Shift+Tab" "Esc" "Left and Right" "F11" "A is Return" "B, Back and Start are Esc"; do
  grep -q "$key" "$readme" || fail "the README no longer says '$key'"
  grep -q "$key" <<<"$(tr -s ' \n' ' ' <<<"$man_text")" || fail "the manual page does not say '$key', as the README does"
done

if readelf -d "$prefix/bin/catcafe" | grep -Eq 'R(UN)?PATH'; then
  fail "the installed program has a library path: $(readelf -d "$prefix/bin/catcafe" | grep -E 'R(UN)?PATH')"
fi

# Moved a table in the installed layout: the day must be played on it.
sed -i 's/^table, 54, 40$/table, 50, 38/' "$prefix/share/catcafe/cafes/cafe1.csv"
mkdir -p "$work/home" "$work/elsewhere"
(cd "$work/elsewhere" && env -u CATCAFE_ASSET_DIR -u CATCAFE_DATA_DIR HOME="$work/home" \
   SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
   "$prefix/bin/catcafe" --headless --scene 1 --trace "$work/trace.jsonl" --screenshot "$work/shot.png" --at 2 \
   >"$work/run.out" 2>"$work/run.err")
status=$?
[ $status -eq 0 ] || { cat "$work/run.err"; fail "the installed program ended with status $status"; }
file "$work/shot.png" 2>/dev/null | grep -q "PNG image data, 1280 x 720" || fail "no screenshot from the installed program"
head -1 "$work/trace.jsonl" | grep -q '"at":\[50.0,38.0\]' ||
  fail "the day was not played on the installed layout: $(head -c 200 "$work/trace.jsonl")"
grep -Eiq "not found|cannot|broken" "$work/run.err" && { cat "$work/run.err"; fail "the installed program complained"; }
[ -d "$work/home/.local/share/catcafe" ] || fail "the settings were not kept in the player's data folder"
[ -s "$prefix/share/catcafe/art/atlas.txt" ] || fail "the art atlas is not installed"
grep -q "^Art:" "$work/run.err" && { cat "$work/run.err"; fail "the installed program did not read its art atlas"; }

# Without its atlas the program says so in one line, draws the art itself, and shows the same picture.
rm "$prefix/share/catcafe/art/atlas.txt"
(cd "$work/elsewhere" && env -u CATCAFE_ASSET_DIR -u CATCAFE_DATA_DIR HOME="$work/home" \
   SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
   "$prefix/bin/catcafe" --headless --scene 1 --screenshot "$work/drawn.png" --at 2 >/dev/null 2>"$work/drawn.err") ||
  fail "the program without its atlas ended with status $?"
[ "$(grep -c "^Art: no art atlas at .*; drawing the sprites instead$" "$work/drawn.err")" -eq 1 ] ||
  { cat "$work/drawn.err"; fail "a missing atlas is not said in one line"; }
cmp -s "$work/shot.png" "$work/drawn.png" || fail "the art drawn at run time differs from the atlas's"

if ((failures)); then
  echo "$failures checks failed"
  exit 1
fi
echo "installed into a moved prefix: every file there, both validators pass, the program plays its own data"
