#!/usr/bin/env bash
# A game played by hand in a real window (an X server in memory, the mouse and keys driven by
# xdotool) and recorded with --record, then replayed headless with --verify: the replay must end
# with the same trace and the same report, byte for byte, and say so. The hand: the title's New
# Game, the tutorial day's customer seated, its order taken, its dish fetched and served, a drag
# on the pause menu's music slider and Resume, then Esc, the pause menu's way to the title, and Quit.
# Usage: window_replay_test.sh path/to/catcafe
#
# Clicks are in window pixels (the window is 1280 x 720, the reference screen). The café's camera
# looks at (90, 56.375) with 1280 / 180 pixels a world unit.
set -u
catcafe="$1"
# shellcheck source=/dev/null
source "$(dirname "$0")/../../app/checks.sh"
click() {
  # shellcheck disable=SC2086  # X and Y are two words
  xdotool mousemove --sync $1 click 1
}
world() { awk -v x="$1" -v y="$2" 'BEGIN { p = 1280 / 180; printf "%d %d", 640 + (x - 90) * p, 360 - (y - 56.375) * p }'; }

"$catcafe" --data-dir "$work/data" --seed 3 --record "$work/hand.replay" --trace "$work/window.jsonl" \
  --report "$work/window.json" 2>>"$work/stderr" &
pid=$!
window="$(timeout 60 xdotool search --sync --name "^Cat Caf" | head -n 1)"
if [ -z "$window" ]; then
  echo "FAILED: no window appeared"
  kill "$pid"
  exit 1
fi
key() { xdotool key --window "$window" "$1"; }
sleep 2
click "640 466"  # title: New Game
sleep 1
click "815 641"  # character page: Open the café
sleep 6.5        # the café opens; the tutorial's customer comes in
table="$(world 54 40)"
customer="$(world 43 45)"
dish="$(world 18.5 73)"
click "$table";    sleep 13   # seat it; it walks over, reads the menu and waves
click "$customer"; sleep 3
click "$customer"; sleep 7    # the order, cooked in four seconds
click "$dish";     sleep 3
click "$dish";     sleep 3
click "$table";    sleep 2    # served
click "1177 658";  sleep 0.5  # Pause
click "640 440";   sleep 0.5  # Settings
xdotool mousemove --sync 560 279 mousedown 1  # drag the music slider along
sleep 0.3
xdotool mousemove --sync 590 279
sleep 0.3
xdotool mousemove --sync 610 279 mouseup 1
sleep 0.3
click "380 548";   sleep 0.3  # Back
click "640 244";   sleep 5    # Resume: the cat eats and pays
key Escape;        sleep 0.5  # the pause menu again
click "640 538";   sleep 3    # Main Menu
key Escape;        sleep 0.5  # "Close the café and quit?"
click "774 446"               # Quit
timeout 30 tail --pid="$pid" -f /dev/null
wait "$pid"
check "the hand-played game quit through the title" test $? -eq 0
check "the recording holds the clicks" test "$(grep -c '"press"' "$work/hand.replay")" -ge 12
check "the recording holds the drag" grep -q '"move"' "$work/hand.replay"
check "the recording holds the keys" grep -q '"key":"escape","down":true' "$work/hand.replay"
check "the recording ends with the run's digests" grep -q '"end":{"trace"' "$work/hand.replay"
check "the hand served the tutorial's customer" grep -q '"event":"serve"' "$work/window.jsonl"

out="$(SDL_VIDEODRIVER=offscreen "$catcafe" --replay "$work/hand.replay" --verify --data-dir "$work/replayed" \
  --trace "$work/replay.jsonl" --report "$work/replay.json" 2>>"$work/stderr")"
status=$?
check "the replay, headless, verifies (status $status)" test "$status" -eq 0
check "the replay says it matches" grep -q "the replay matches its recording" <<<"$out"
check "the replayed trace is the window's, byte for byte" cmp -s "$work/window.jsonl" "$work/replay.jsonl"
check "the replayed report is the window's, byte for byte" cmp -s "$work/window.json" "$work/replay.json"
if [ "$failures" -gt 0 ]; then
  grep -v '^gaming$' "$work/stderr" | grep "catcafe:" | tail -n 5
fi
echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]
