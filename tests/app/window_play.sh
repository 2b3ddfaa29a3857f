# Shared by the window tests (sourced after checks.sh): the program in a real window (an X server
# in memory) driven by xdotool, each step waiting on what it needs (a scene's first frame in the
# program's log, a game event in its trace), never on the machine's pace. Clicks are in window
# pixels (the window is 1280 x 720, the reference screen, so a button's pixel is where its layout
# puts it, y measured down). The café's camera looks at (90, 56.375) with 1280 / 180 pixels a world
# unit, so a world point (x, y) is the pixel (640 + (x - 90) * 1280 / 180, 360 - (y - 56.375) * 1280 / 180).
#
# A step in a menu needs only that the program has drawn a frame since the last one; it waits
# `settle` (half a second, many frames even on a slow machine). A step in the café waits for the
# game: the line, the walks, the menu read, the cooking, in game time.

patience=180  # seconds any one wait may take before the test gives up: only a broken game needs it

# start_program DATA ARGS...: the program in the background with --timing (its log in $log, its
# trace in $trace when ARGS ask for one); sets pid and window
start_program() {
  local data="$1"; shift
  log="$work/run-$RANDOM.log"
  : >"$log"
  "$catcafe" --data-dir "$data" --timing "$@" 2>>"$log" &
  pid=$!
  window="$(timeout 60 xdotool search --sync --name "^Cat Caf" | head -n 1)"
  [ -n "$window" ] || { echo "no window appeared"; kill "$pid"; return 1; }
}
settle() { sleep 0.5; }
# until_true WHAT COMMAND...: COMMAND again and again until it holds (false after $patience s)
until_true() {
  local what="$1" deadline=$((SECONDS + patience)); shift
  until "$@"; do
    if ((SECONDS > deadline)) || ! kill -0 "$pid" 2>/dev/null; then
      echo "gave up waiting for $what"
      return 1
    fi
    sleep 0.05
  done
}
lines() { grep -c -- "$1" "$2" 2>/dev/null; }
# grew_within SECONDS PATTERN BEFORE: the trace comes to hold more than BEFORE lines with PATTERN
# within SECONDS (a short look: a step that may not have taken is tried again by its caller)
grew_within() {
  local checks
  for ((checks = 0; checks < $1 * 20; checks++)); do
    [ "$(lines "$2" "$trace")" -gt "$3" ] && return 0
    sleep 0.05
  done
  return 1
}
at_least() { [ "$(lines "$1" "$2")" -ge "$3" ]; }
# wait_scene N [COUNT]: scene N takes taps, its entry cover cleared (for the COUNT-th time)
wait_scene() { until_true "scene $1" at_least "timing: scene $1 takes taps" "$log" "${2:-1}"; }
# wait_event PATTERN [COUNT]: the trace holds COUNT lines with PATTERN (1 by default)
wait_event() { until_true "$1 in the trace" at_least "$1" "$trace" "${2:-1}"; }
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
# click_for PATTERN "X Y": clicks until the trace holds one more PATTERN line than before (a click
# can come before its target is ready: a cat still walking, a dish still flying; clicking again
# only sends the waiter again)
click_for() {
  local pattern="$1" point="$2" before tries
  before="$(lines "$pattern" "$trace")"
  for ((tries = 0; tries < patience / 3; tries++)); do
    click "$point"
    grew_within 3 "$pattern" "$before" && return 0
  done
  echo "gave up clicking $point for $pattern"
  return 1
}
key() { xdotool key --window "$window" "$1"; }
# wait_quit: the program ends by itself (its status is returned); its log joins $work/stderr
wait_quit() {
  timeout "$patience" tail --pid="$pid" -f /dev/null
  wait "$pid"
  local status=$?
  cat "$log" >>"$work/stderr"
  return "$status"
}
# stop_program: a run that went wrong ended (false, so a step can end with it); its log joins $work/stderr
stop_program() {
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  cat "$log" >>"$work/stderr"
  return 1
}
# world X Y: the window pixel of a café world point
world() { awk -v x="$1" -v y="$2" 'BEGIN { p = 1280 / 180; printf "%d %d", 640 + (x - 90) * p, 360 - (y - 56.375) * p }'; }

# open_first_day: the title's New Game, the character page's "Open the café", the tutorial's
# customer at the door
open_first_day() {
  wait_scene 0 || return 1
  click "640 466"  # title: New Game (420 x 96, 206 from the bottom)
  settle
  click "815 641"  # character page: Open the café (330 x 88)
  wait_event '"event":"layout"' || return 1
  wait_event '"state":"QUEUEWAITING"'
}
# serve_first_order: the tutorial's one customer seated at the first table, its order taken, its
# dish picked up from the counter's first slot and served
serve_first_order() {
  local table customer dish
  table="$(world 54 40)"     # the first table
  customer="$(world 43 45)"  # the cat on its left chair
  dish="$(world 18.5 73)"    # the counter's first slot
  click_for '"event":"seat"' "$table" || return 1
  wait_event '"state":"WAVING"' || return 1  # walked over, read the menu, waves
  click_for '"event":"order"' "$customer" || return 1
  wait_event '"event":"cooked"' || return 1
  click_for '"event":"pickup"' "$dish" || return 1
  click_for '"event":"serve"' "$table"
}
# key_to PATTERN X Y: by keys alone, as a player without a mouse would: the arrows steer the focus
# ring towards the thing at world point (X, Y) (the trace's "focus" names where the ring is), then
# Return acts on it, until the trace holds one more PATTERN line than before. An arrow that finds
# nothing that way moves nothing, and the other axis is tried next.
key_to() {
  local pattern="$1" tx="$2" ty="$3" before focus seen arrow axis=0 tries
  before="$(lines "$pattern" "$trace")"
  for ((tries = 0; tries < 80; tries++)); do
    focus="$(grep '"event":"focus"' "$trace" | tail -n 1)"
    seen="$(lines '"event":"focus"' "$trace")"
    if [ -n "$focus" ]; then
      arrow="$(sed -n 's/.*"x":\([-0-9.e+]*\),"y":\([-0-9.e+]*\).*/\1 \2/p' <<<"$focus" |
        awk -v tx="$tx" -v ty="$ty" -v axis="$axis" '{
          dx = tx - $1; dy = ty - $2
          if (dx * dx + dy * dy < 64) { print "Return"; exit }
          horizontal = (dx * dx > dy * dy) != (axis % 2 == 1)
          if (horizontal) print (dx > 0 ? "Right" : "Left"); else print (dy > 0 ? "Up" : "Down")
        }')"
    else
      arrow=Down  # the first key only shows the ring
    fi
    key "$arrow"
    if [ "$arrow" = Return ]; then
      grew_within 3 "$pattern" "$before" && return 0
      continue
    fi
    if grew_within 1 '"event":"focus"' "$seen"; then axis=0; else axis=$((axis + 1)); fi  # nothing that way: the other axis next
  done
  echo "gave up keying to ($tx, $ty) for $pattern"
  return 1
}
# serve_first_order_by_keys: the same order as serve_first_order, with the keys alone
serve_first_order_by_keys() {
  key_to '"event":"seat"' 54 40 || return 1
  wait_event '"state":"WAVING"' || return 1
  key_to '"event":"order"' 43 45 || return 1
  wait_event '"event":"cooked"' || return 1
  key_to '"event":"pickup"' 18.5 71.4 || return 1
  key_to '"event":"serve"' 54 40
}
