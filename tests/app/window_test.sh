#!/usr/bin/env bash
# The program in a real window (an X server in memory), played with the real mouse and keys.
# The demo: two clicks on "Serve!" and a press on the music slider, then Esc; the slider's volume
# must reach the settings file when the program quits. The game: the title's New Game, the
# tutorial day's one customer seated, its order taken, its dish picked up and served; while it
# eats, the pause menu (the music set a quarter along its slider on the settings page) and Resume;
# then Esc and the pause menu's way to the title, and Esc and Quit there. The day's trace must
# show the order's whole chain and the cat paying once the day went on, and the settings file
# the new game and the volume. No click may
# ask for a sound or an object that is not there. Usage: window_test.sh path/to/catcafe
#
# Clicks are in window pixels (the window is 1280 x 720, the reference screen, so a button's
# pixel is where its layout puts it, y measured down). The café's camera looks at (90, 56.375)
# with 1280 / 180 pixels a world unit, so a world point (x, y) is the pixel
# (640 + (x - 90) * 1280 / 180, 360 - (y - 56.375) * 1280 / 180).
set -u
catcafe="$1"
# shellcheck source=/dev/null
source "$(dirname "$0")/checks.sh"

# start_program DATA ARGS...: the program in the background; sets pid and window
start_program() {
  local data="$1"; shift
  "$catcafe" --data-dir "$data" "$@" 2>>"$work/stderr" &
  pid=$!
  # The window appears when the program has started, however slow the machine.
  window="$(timeout 60 xdotool search --sync --name "^Cat Caf" | head -n 1)"
  [ -n "$window" ] || { echo "no window appeared"; kill "$pid"; return 1; }
  sleep 0.5
}
# click "X Y": a click at a window pixel.
# NOTE: --sync waits for the pointer to move, so it is given only where the pointer moves.
pointer=""
click() {
  if [ "$1" = "$pointer" ]; then
    xdotool click 1
  else
    # shellcheck disable=SC2086  # X and Y are two words
    xdotool mousemove --sync $1 click 1
  fi
  pointer="$1"
}
key() { xdotool key --window "$window" "$1"; }
# wait_quit: the program ends by itself within 30 seconds
wait_quit() {
  timeout 30 tail --pid="$pid" -f /dev/null
  wait "$pid"
}
# world X Y: the window pixel of a café world point
world() { awk -v x="$1" -v y="$2" 'BEGIN { p = 1280 / 180; printf "%d %d", 640 + (x - 90) * p, 360 - (y - 56.375) * p }'; }
stored() { sed -n "s/^$2=//p" "$1/settings.txt" 2>/dev/null; }
about_a_quarter() { [ -n "$1" ] && [ "$1" -ge 10 ] && [ "$1" -le 40 ]; }

# ---- the demo ----
play_demo() {
  start_program "$work/demo" --dev-scene demo || return 1
  # The class the desktop entry's StartupWMClass names, and an icon of the game's own.
  check "the window's class is catcafe, as the desktop entry says" \
    grep -qx "$window" <(xdotool search --classname '^catcafe$')
  check "the window has the game's icon" grep -q "Icon (64 x 64)" <(xprop -id "$window" _NET_WM_ICON)
  xdotool mousemove --sync 1130 645 click --repeat 2 --delay 150 1
  xdotool mousemove --sync 120 669 mousedown 1 mouseup 1  # a quarter along the music slider
  sleep 0.5
  key Escape
  wait_quit
}
play_demo
check "the demo quit on Esc" test $? -eq 0
music="$(stored "$work/demo" Music)"
check "the demo's slider set the music volume to about 25 and quitting stored it (${music:-nothing})" \
  about_a_quarter "$music"

# ---- the game: one order through, the pause menu, and out through the title ----
# The café opens about 4.5 s after "Open the café" (the fade out, the background load, the fade
# in); the tutorial's customer comes in at once. Each step waits long enough at the game's own
# pace (walks, reading the menu, cooking, eating), and the steps that could come early are
# clicked twice: an early click on a customer who is not waving, or on a place the waiter need
# not go, changes nothing that matters.
play_game() {
  start_program "$work/game" --seed 1 --trace "$work/day.jsonl" || return 1
  sleep 1.5
  click "640 466"  # title: New Game (420 x 96, 206 from the bottom)
  sleep 1
  click "815 641"  # character page: Open the café (330 x 88)
  sleep 4.5      # the café opens
  local table customer dish
  table="$(world 54 40)"        # the first table
  customer="$(world 43 45)"     # the cat on its left chair
  dish="$(world 18.5 73)"       # the counter's first slot
  sleep 2; click "$table"         # seat the customer waiting at the door
  sleep 13; click "$customer"     # the cat has walked over, read the menu and waves: take the order
  sleep 3; click "$customer"
  sleep 7; click "$dish"          # cooked in four seconds: pick it up
  sleep 3; click "$dish"
  sleep 3; click "$table"         # serve it
  sleep 2
  click "1177 658"  # Pause (170 x 88, 18 from the bottom right corner)
  sleep 0.5
  click "640 440"   # pause menu: Settings
  sleep 0.5
  xdotool mousemove --sync 585 279 mousedown 1 mouseup 1  # a quarter along the music slider
  pointer="585 279"
  sleep 0.3
  click "380 548"   # settings page: Back (220 x 88, its right edge 150 left of the middle)
  sleep 0.3
  click "640 244"   # pause menu: Resume
  sleep 6           # the cat eats and pays
  key Escape      # the pause menu again
  sleep 0.5
  click "640 538"   # pause menu: Main Menu
  sleep 3         # the title
  key Escape      # "Close the café and quit?"
  sleep 0.5
  click "774 446"   # Quit
  wait_quit
}
play_game
check "the game quit through the title's Quit" test $? -eq 0
trace="$work/day.jsonl"
for step in seat order pickup serve; do
  check "the day's trace shows the clicks' $step" grep -q "\"event\":\"$step\"" "$trace"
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
