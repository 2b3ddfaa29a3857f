#!/usr/bin/env bash
# The program in a real window (an X server in memory), played with the real mouse: two clicks on
# "Serve!" and a press on the music slider, then Esc. The slider's volume
# must reach the settings file when the program quits, and no click may ask for a sound or an
# object that is not there. Usage: window_test.sh path/to/catcafe
set -u
catcafe="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

play() {
  "$catcafe" --dev-scene demo --data-dir "$work/data" 2>"$work/stderr" &
  local pid=$!
  # The window appears when the program has started, however slow the machine.
  local window
  window="$(timeout 60 xdotool search --sync --name "^Cat Caf" | head -n 1)"
  [ -n "$window" ] || { echo "no window appeared"; kill "$pid"; return 1; }
  sleep 0.5
  # NOTE: --sync waits for the pointer to move, so it is given only where the pointer moves.
  xdotool mousemove --sync 1130 645 click --repeat 2 --delay 150 1
  xdotool mousemove --sync 120 669 mousedown 1 mouseup 1  # a quarter along the music slider
  sleep 0.5
  xdotool key --window "$window" Escape
  timeout 30 tail --pid="$pid" -f /dev/null
  wait "$pid"
}

if ! play; then
  cat "$work/stderr"
  echo "0 passed, 1 failed"
  exit 1
fi
music="$(sed -n 's/^Music=//p' "$work/data/settings.txt")"
if grep -q "not found" "$work/stderr"; then
  echo "FAILED: a click asked for something that is not there:"
  grep "not found" "$work/stderr"
  echo "0 passed, 1 failed"
  exit 1
fi
if [ -n "$music" ] && [ "$music" -ge 10 ] && [ "$music" -le 40 ]; then
  echo "ok: the slider set the music volume to $music and quitting stored it"
  echo "1 passed, 0 failed"
else
  echo "FAILED: stored music volume is '${music}', expected about 25"
  cat "$work/data/settings.txt" "$work/stderr"
  echo "0 passed, 1 failed"
  exit 1
fi
