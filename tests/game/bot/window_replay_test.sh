#!/usr/bin/env bash
# A game played by hand in a real window (an X server in memory, the mouse and keys driven by
# xdotool) and recorded with --record, then replayed headless with --verify: the replay must end
# with the same trace and the same report, byte for byte, and say so. The hand: the title's New
# Game, the tutorial day's customer seated, its order taken, its dish fetched and served, a drag
# on the pause menu's music slider and Resume, then Esc, the pause menu's way to the title, and Quit.
# Usage: window_replay_test.sh path/to/catcafe
set -u
catcafe="$1"
# shellcheck source=/dev/null
source "$(dirname "$0")/../../app/checks.sh"
# shellcheck source=/dev/null
source "$(dirname "$0")/../../app/window_play.sh"

play_by_hand() {
  trace="$work/window.jsonl"
  start_program "$work/data" --seed 3 --record "$work/hand.replay" --trace "$trace" --report "$work/window.json" ||
    return 1
  open_first_day || stop_program || return 1
  serve_first_order || stop_program || return 1
  click "1177 658"  # Pause
  settle
  click "640 440"   # Settings
  settle
  xdotool mousemove --sync 560 279 mousedown 1  # drag the music slider along
  settle
  xdotool mousemove --sync 590 279
  settle
  xdotool mousemove --sync 610 279 mouseup 1
  pointer="610 279"
  settle
  click "380 548"   # Back
  settle
  click "640 244"   # Resume
  wait_event '"event":"pay"' || stop_program || return 1  # the cat eats and pays
  key Escape        # the pause menu again
  settle
  click "640 538"   # Main Menu
  wait_scene 0 2 || stop_program || return 1
  key Escape        # "Close the café and quit?"
  settle
  click "774 446"   # Quit
  wait_quit
}
play_by_hand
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
