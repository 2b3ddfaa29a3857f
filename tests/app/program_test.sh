#!/usr/bin/env bash
# The catcafe program as a player or a script meets it: headless screenshots of the demo and the
# path developer scene, the art and sound sheets, and one clear line with status 2 for a bad
# option. Usage: program_test.sh path/to/catcafe
set -u
catcafe="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
passes=0
check() {  # check NAME CONDITION...
  local name="$1"; shift
  if "$@"; then echo "ok: $name"; passes=$((passes + 1)); else echo "FAILED: $name"; failures=$((failures + 1)); fi
}
is_png() { [ "$(head -c 8 "$1" 2>/dev/null | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ]; }

"$catcafe" --headless --dev-scene demo --screenshot "$work/demo.png" --at 1 --data-dir "$work/data" 2>/dev/null
check "demo screenshot is a PNG" is_png "$work/demo.png"
check "settings file written in the data folder" test -s "$work/data/settings.txt"
check "analytics file written in the data folder" test -s "$work/data/analytics.jsonl"

"$catcafe" --headless --screenshot "$work/title.png" --at 1 --data-dir "$work/data" 2>/dev/null
check "the program opens on the title screen" is_png "$work/title.png"

"$catcafe" --headless --scene 1 --autoplay --trace "$work/trace1.jsonl" --screenshot "$work/cafe.png" --at 40 \
  --seed 5 --data-dir "$work/cafe1" 2>/dev/null
"$catcafe" --headless --scene 1 --autoplay --trace "$work/trace2.jsonl" --screenshot "$work/cafe.png" --at 40 \
  --seed 5 --data-dir "$work/cafe2" 2>/dev/null
check "the bot serves customers in café 1" grep -q '"event":"serve"' "$work/trace1.jsonl"
check "same seed, same trace, byte for byte" cmp -s "$work/trace1.jsonl" "$work/trace2.jsonl"

png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{print $3 * 256 + $4 "x" $7 * 256 + $8}'; }
"$catcafe" --headless --window-size 640x360 --screenshot "$work/small.png" --at 0 --data-dir "$work/data" 2>/dev/null
check "--window-size 640x360 makes a 640x360 picture" test "$(png_size "$work/small.png")" = 640x360

"$catcafe" --headless --dev-scene path --screenshot "$work/path.png" --at 3 --data-dir "$work/data" 2>/dev/null
check "path scene screenshot is a PNG" is_png "$work/path.png"

"$catcafe" --art-sheet "$work/art.png" 2>/dev/null
check "art sheet is a PNG" is_png "$work/art.png"

"$catcafe" --sound-sheet "$work/sounds" 2>/dev/null
check "sound sheet has every effect and both tracks" test "$(ls "$work/sounds"/*.wav 2>/dev/null | wc -l)" -ge 14
check "sound sheet holds the café music" test -s "$work/sounds/BackgroundMusic.wav"

printf '# a comment\n1 90 50\n2 ninety 50\n' >"$work/bad-taps.txt"
for bad in "--bogus" "--seed nope" "--at 1" "--dev-scene nowhere" "--scene 6" "--window-size 640" "--window-size 0x360" "--taps $work/missing.txt" \
  "--headless --taps $work/bad-taps.txt"; do
  # shellcheck disable=SC2086
  err="$("$catcafe" $bad 2>&1 >/dev/null)"
  status=$?
  check "'$bad' exits with status 2" test "$status" -eq 2
  check "'$bad' says so in one line" test "$(printf '%s\n' "$err" | wc -l)" -eq 1
done

err="$("$catcafe" --headless --taps "$work/bad-taps.txt" 2>&1 >/dev/null)"
check "a bad tap line is refused with its line number" grep -q "line 3" <<<"$err"

check "--version names the program" test "$("$catcafe" --version | cut -d' ' -f1)" = catcafe

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]
