#!/usr/bin/env bash
# `--scene N` on a data folder with no progress, as a developer opens a scene: a café, or the shop
# (which opens café 1 next), starts as a new game would have left that café (day 1, its own row of
# the difficulty table) and its day is booked into that café's row; the title writes no progress;
# the end of a day, which books the day just played, is refused in one line and books nothing; a
# café other than the one the saved game plays opens the saved game's café, with one line.
# Usage: scene_test.sh path/to/catcafe
set -u
catcafe="$1"
# shellcheck source=/dev/null
source "$(dirname "$0")/checks.sh"
# stored DATA KEY: a stored setting, empty when missing
stored() { sed -n "s/^$2=//p" "$1/settings.txt" 2>/dev/null; }
# reported REPORT NAME: a number or truth of the report's first day
reported() { sed -n "s/^      \"$2\": \([a-z0-9-]*\),\{0,1\}$/\1/p" "$1" | head -n 1; }
# day SCENE DATA: the bot plays one day from scene SCENE on folder DATA, reported into DATA.json
day() {
  "$catcafe" --headless --scene "$1" --autoplay --bot-skill 1 --seed 5 --days 1 --report "$2.json" \
    --data-dir "$2" 2>>"$work/stderr"
}
rows=(CafeOneDifficulty0 CafeTwoDifficulty0 CafeThreeDifficulty0)

while read -r scene cafe; do
  data="$work/scene$scene"
  day "$scene" "$data"
  check "--scene $scene on a fresh folder plays one day" test "$?" -eq 0
  won="$(reported "$data.json" won)"
  check "--scene $scene: the day is café $cafe's day 1 on its first row" \
    test "$(reported "$data.json" cafe):$(reported "$data.json" day):$(reported "$data.json" row)" = "$cafe:1:1"
  moved=0
  [ "$won" = true ] && moved=1
  expected="" booked=""
  for c in 1 2 3; do expected+="$((1 + (c == cafe ? moved : 0))) "; booked+="$(stored "$data" "${rows[c - 1]}") "; done
  check "--scene $scene: the day ($won) moved café $cafe's row alone (rows $booked)" test "$booked" = "$expected"
  check "--scene $scene: the day ($won) was booked onto day 1" test "$(stored "$data" DayNumber0)" = "$((1 + moved))"
  check "--scene $scene: the savings are the day's booking" \
    test "$(stored "$data" OverallScore0)" = "$(reported "$data.json" booked)"
done <<'SCENES'
1 1
2 2
3 3
5 1
SCENES

"$catcafe" --headless --scene 0 --screenshot "$work/title.png" --at 1 --data-dir "$work/title" 2>>"$work/stderr"
check "--scene 0 (the title) on a fresh folder starts no game" test -z "$(stored "$work/title" DayNumber0)"

err="$("$catcafe" --headless --scene 4 --screenshot "$work/end.png" --at 1 --data-dir "$work/end" 2>&1 >/dev/null)"
check "--scene 4 (the end of a day) is refused with status 2" test "$?" -eq 2
check "--scene 4 says in one line that it needs a played day" \
  test "$(grep -c . <<<"$err"):$(grep -c 'needs a played day' <<<"$err")" = 1:1
check "--scene 4 books nothing and draws nothing" test ! -e "$work/end/settings.txt" -a ! -e "$work/end.png"
cp -r "$work/scene2" "$work/played"
err="$("$catcafe" --headless --scene 4 --screenshot "$work/end.png" --at 1 --data-dir "$work/played" 2>&1 >/dev/null)"
check "--scene 4 on a saved game is refused too, and leaves the save as it was" \
  test "$?:$(grep -c 'needs a played day' <<<"$err")" = 2:1 -a -z "$(diff -r "$work/scene2" "$work/played")"

err="$("$catcafe" --headless --scene 1 --autoplay --bot-skill 1 --seed 5 --days 1 --report "$work/other.json" \
  --data-dir "$work/played" 2>&1 >/dev/null)"
check "--scene 1 on a game in café 2 says in one line that café 2 opens instead" \
  test "$?:$(grep -c '^catcafe: ' <<<"$err"):$(grep -c 'café 2 opens in place of café 1' <<<"$err")" = 0:1:1
check "--scene 1 on a game in café 2 plays café 2's day 2 on its row, not café 1's" \
  test "$(reported "$work/other.json" cafe):$(reported "$work/other.json" day)" = \
  "2:$(stored "$work/scene2" DayNumber0)"

if [ "$failures" -gt 0 ]; then
  echo "the program's log (last lines):"; tail -n 20 "$work/stderr"
fi
echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]
