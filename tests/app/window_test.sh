#!/usr/bin/env bash
# The program in a real window (an X server in memory), played with the real mouse and keys.
# The demo: two clicks on "Serve!" and a press on the music slider, then Esc; the slider's volume
# must reach the settings file when the program quits. The game: the title's New Game, the
# tutorial day's one customer seated, its order taken, its dish picked up and served, all four by
# keys alone (the arrows steer the focus ring to the thing, Return acts on it); while it
# eats, the pause menu (the music set a quarter along its slider on the settings page) and Resume;
# then Esc and the pause menu's way to the title, and Esc and Quit there. The day's trace must
# show the order's whole chain and the cat paying once the day went on, and the settings file
# the new game and the volume. No click may
# ask for a sound or an object that is not there. Usage: window_test.sh path/to/catcafe
set -u
catcafe="$1"
# shellcheck source=/dev/null
source "$(dirname "$0")/checks.sh"
# shellcheck source=/dev/null
source "$(dirname "$0")/window_play.sh"
stored() { sed -n "s/^$2=//p" "$1/settings.txt" 2>/dev/null; }
about_a_quarter() { [ -n "$1" ] && [ "$1" -ge 10 ] && [ "$1" -le 40 ]; }

# ---- the demo ----
play_demo() {
  start_program "$work/demo" --dev-scene demo || return 1
  # The class the desktop entry's StartupWMClass names, and an icon of the game's own.
  check "the window's class is catcafe, as the desktop entry says" \
    grep -qx "$window" <(xdotool search --classname '^catcafe$')
  check "the window has the game's icon" grep -q "Icon (64 x 64)" <(xprop -id "$window" _NET_WM_ICON)
  wait_scene 0 || stop_program || return 1  # a developer scene counts as scene 0
  xdotool mousemove --sync 1130 645 click --repeat 2 --delay 150 1
  xdotool mousemove --sync 120 669 mousedown 1 mouseup 1  # a quarter along the music slider
  settle
  key Escape
  wait_quit
}
play_demo
check "the demo quit on Esc" test $? -eq 0
music="$(stored "$work/demo" Music)"
check "the demo's slider set the music volume to about 25 and quitting stored it (${music:-nothing})" \
  about_a_quarter "$music"

# ---- the game: one order through, the pause menu, and out through the title ----
play_game() {
  trace="$work/day.jsonl"
  start_program "$work/game" --seed 1 --trace "$trace" || return 1
  open_first_day || stop_program || return 1
  serve_first_order_by_keys || stop_program || return 1
  click "1177 658"  # Pause (170 x 88, 18 from the bottom right corner)
  settle
  click "640 440"   # pause menu: Settings
  settle
  xdotool mousemove --sync 585 279 mousedown 1 mouseup 1  # a quarter along the music slider
  pointer="585 279"
  settle
  click "380 548"   # settings page: Back (220 x 88, its right edge 150 left of the middle)
  settle
  click "640 244"   # pause menu: Resume
  wait_event '"event":"pay"' || stop_program || return 1  # the cat eats and pays
  key Escape      # the pause menu again
  settle
  click "640 538"   # pause menu: Main Menu
  wait_scene 0 2 || stop_program || return 1  # the title
  key Escape      # "Close the café and quit?"
  settle
  click "774 446"   # Quit
  wait_quit
}
play_game
check "the game quit through the title's Quit" test $? -eq 0
for step in seat order pickup serve; do
  check "the day's trace shows the keys' $step" grep -q "\"event\":\"$step\"" "$trace"
done
check "the dish served was the one ordered" grep -q '"event":"serve".*"right":true' "$trace"
check "after Resume the day went on: the cat finished eating and paid" grep -q '"event":"pay"' "$trace"
check "the new game reached the settings file: day 1 in café 1" \
  test "$(stored "$work/game" DayNumber0):$(stored "$work/game" CafeOneDifficulty0)" = "1:1"
music="$(stored "$work/game" Music)"
check "the pause menu's slider set the music to about 25 and it was stored (${music:-nothing})" \
  about_a_quarter "$music"

if grep -q "not found" "$work/stderr"; then
  echo "FAILED: a click asked for something that is not there:"
  grep "not found" "$work/stderr"
  failures=$((failures + 1))
fi
if [ "$failures" -gt 0 ]; then
  echo "the program's log (last lines):"; grep -v '^gaming$' "$work/stderr" | tail -n 20
  echo "the day's trace (without the walks):"; grep -v '"event":"state"' "$trace" 2>/dev/null | cut -c1-160
fi
echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]
