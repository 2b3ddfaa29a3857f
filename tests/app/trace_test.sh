#!/usr/bin/env bash
# The game trace of a run killed with SIGKILL while it plays: each frame's lines reach the file
# together as the frame ends, so the killed run's trace is the unkilled run's beginning, whole lines
# of whole frames up to the last frame played, and a reader following the file (tail -f) sees the
# run as it goes. The kill waits on the trace's own content: the first dish served.
# Usage: trace_test.sh path/to/catcafe
set -u
catcafe="$1"
# shellcheck source=/dev/null
source "$(dirname "$0")/checks.sh"
# play TRACE UNTIL: café 1 with the bot, seed 3, quitting at UNTIL game seconds (run in the
# background, the subshell becomes the game, so $! is the game's own process)
play() {
  exec "$catcafe" --headless --scene 1 --autoplay --seed 3 --data-dir "$work/data-$(basename "$1")" --trace "$1" \
    --screenshot "$work/shot.png" --at "$2" 2>/dev/null
}
# frame_of LINE: the frame number of a trace line
frame_of() { sed -n 's/.*"frame":\([0-9]*\).*/\1/p' <<<"$1"; }

(play "$work/whole.jsonl" 300)

play "$work/killed.jsonl" 86400 &
pid=$!
timeout 120 bash -c "until grep -q '\"event\":\"serve\"' '$work/killed.jsonl' 2>/dev/null; do sleep 0.01; done"
served=$?
kill -KILL "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
check "the running game's trace showed the first dish served" test "$served" -eq 0

size="$(stat -c %s "$work/killed.jsonl")"
last="$(tail -n 1 "$work/killed.jsonl")"
frame="$(frame_of "$last")"
check "the killed run's trace ends with a whole line" test "$(tail -c 1 "$work/killed.jsonl" | od -An -c | tr -d ' ')" = '\n'
check "the killed run's trace ($size bytes) is the unkilled run's beginning" \
  cmp -s "$work/killed.jsonl" <(head -c "$size" "$work/whole.jsonl")
check "the killed run's trace holds its last frame ($frame) whole" \
  test -n "$frame" -a "$(grep -c "\"frame\":$frame," "$work/killed.jsonl")" = "$(grep -c "\"frame\":$frame," "$work/whole.jsonl")"

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]
