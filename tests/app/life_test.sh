#!/usr/bin/env bash
# A life in the café through the program itself, headless: a new game, the tutorial day, the end
# of the day, the shop (the first day's savings do not cover the skates, so nothing is bought),
# the second day, its end and the shop again, where the skates are bought, and the third day
# started; then the program quits. Started again on the same data folder, "Continue" brings back
# the day (the third day plays the café's third row, with no tutorial), the savings (the day's
# profit is booked onto them) and the skates. Then runs are killed with SIGKILL at random moments:
# a killed life always leaves one of the states the life books on its way, never a broken file,
# and a killed day never loses a day booked before it.
#
# The bot plays the café days; taps press the menus' buttons. A tap is at a world point in game
# seconds, and a button's world point is the centre of where its scene's layout draws it on the
# 1280 x 720 reference screen, which is the headless picture's size. A menu's camera looks at
# the origin with 180 world units across the screen, so a reference pixel (x, y), y up from the
# bottom, is the world point ((x - 640) / ppu, (y - 360) / ppu) with ppu = 1280 / 180.
# The days' lengths depend on the play, so each stretch of taps after a day is timed from that
# day's end in the trace of a run that stops there (every headless run with the same seed and
# taps is the same run).
# Usage: life_test.sh path/to/catcafe path/to/assets
set -u
catcafe="$1"
assets="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
passes=0
check() {  # check NAME CONDITION...
  local name="$1"; shift
  if "$@"; then echo "ok: $name"; passes=$((passes + 1)); else echo "FAILED: $name"; failures=$((failures + 1)); fi
}
give_up() {  # give_up WHY: a step the rest depends on went wrong
  echo "FAILED: $1"
  echo "$passes passed, $((failures + 1)) failed"
  exit 1
}

seed=2
# ---- the buttons, as their scenes lay them out (reference pixels, centre, y up) ----
title_continue="640 370"  # main page: 420 x 96 at 322 from the bottom
title_new_game="640 254"  # main page: 420 x 96 at 206
title_open_cafe="815 79"  # character page: 330 x 88, 10 right of the middle, 20 above the panel's foot at 15
end_shop="640 74"         # end of day: the middle one of three 270 x 100 buttons, 24 from the bottom
shop_cafe_one="250 340"   # café list: the first 360 x 440 card, 390 left of the middle, 20 below it
shop_buy_skates="608 74"  # upgrade page: the second skates card (478..738), its 88-tall buy button 12 above its foot at 18
shop_start_day="1135 190" # upgrade page: 250 x 100, 20 from the right, 140 from the bottom

# tap FILE SECONDS "X Y" WHAT: one line of a tap script at a button's world point
tap() {
  awk -v t="$2" -v xy="$3" -v what="$4" 'BEGIN {
    split(xy, p, " "); ppu = 1280 / 180
    printf "%.3f %.3f %.3f  # %s\n", t, (p[1] - 640) / ppu, (p[2] - 360) / ppu, what }' >>"$1"
}
# after_day FILE T BUY: from the end of a day at T, through the shop into the next day
after_day() {
  local t="$2"
  tap "$1" "$(plus "$t" 4)" "$end_shop" "end of day: Shop"
  tap "$1" "$(plus "$t" 8)" "$shop_cafe_one" "café list: café 1"
  [ "$3" = buy ] && tap "$1" "$(plus "$t" 9)" "$shop_buy_skates" "upgrade page: buy the skates"
  tap "$1" "$(plus "$t" 10)" "$shop_start_day" "upgrade page: Start day"
}
# run DATA TAPS TRACE UNTIL: the game headless, the bot in the café, quitting at UNTIL game seconds
run() {
  "$catcafe" --headless --autoplay --seed "$seed" --data-dir "$1" --taps "$2" --trace "$3" \
    --screenshot "$work/last.png" --at "$4" 2>>"$work/stderr"
}
# field TRACE EVENT N NAME: NAME of the Nth EVENT line of a trace (empty when there is none)
field() {
  grep "\"event\":\"$2\"" "$1" | sed -n "$3p" | sed -n "s/.*\"$4\":\([-0-9.]*\).*/\1/p"
}
# stored DATA KEY: a stored setting (0 when missing, as the game reads it)
stored() {
  local value
  value="$(sed -n "s/^$2=//p" "$1/settings.txt" 2>/dev/null)"
  echo "${value:-0}"
}
state() {  # state DATA: the booked figures a player would lose: day, savings, skates bought, in use
  echo "day $(stored "$1" DayNumber0) savings $(stored "$1" OverallScore0) skates $(stored "$1" Cafe1SkateCount0)/$(stored "$1" Cafe1Skates0)"
}
goal_of_row() { sed -n "$1p" "$assets/tables/cafe1_difficulty.csv" | cut -d, -f3 | tr -d '\r '; }
now_ms() { date +%s%3N; }
plus() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", a + b }'; }

# ---- the life: one run per stretch, each timed from the end of the day before it ----
price=100  # café 1's second pair of skates
taps="$work/taps.txt"
: >"$taps"
tap "$taps" 2 "$title_new_game" "title: New Game"
tap "$taps" 3 "$title_open_cafe" "character page: Open the café"
# The states the life books on its way, in order: a fresh folder, the new game, each day won.
booked_on_the_way=("day 0 savings 0 skates 0/0" "day 1 savings 0 skates 0/0")
savings=0
days=0
last=0
# The days are played until the savings cover the skates (the first day's never do), at most four.
while [ "$savings" -lt "$price" ]; do
  [ "$days" -lt 4 ] || give_up "four days' savings ($savings) do not cover the skates"
  days=$((days + 1))
  run "$work/probe$days" "$taps" "$work/probe$days.jsonl" "$(plus "$last" 300)"
  last="$(field "$work/probe$days.jsonl" day_over "$days" t)"
  [ -n "$last" ] || give_up "day $days never ended (no day_over within 300 s)"
  goal="$(field "$work/probe$days.jsonl" day_over "$days" goal)"
  profit=$(($(field "$work/probe$days.jsonl" day_over "$days" score) - goal))
  [ "$profit" -ge 0 ] || give_up "the bot lost day $days (profit $profit)"
  check "day $days played the café's row $days (goal $goal)" test "$goal" = "$(goal_of_row "$days")"
  savings=$((savings + profit))
  booked_on_the_way+=("day $((days + 1)) savings $savings skates 0/0")
  ends[days]="$last"
  if [ "$savings" -ge "$price" ]; then after_day "$taps" "$last" buy; else after_day "$taps" "$last" look; fi
done
savings=$((savings - price))
life_state="day $((days + 1)) savings $savings skates 1/1"
booked_on_the_way+=("$life_state")
started="$(now_ms)"
run "$work/life" "$taps" "$work/life.jsonl" "$(plus "$last" 40)"
life_ms=$(($(now_ms) - started))

trace="$work/life.jsonl"
tutorial_done="$(field "$trace" tutorial_done 1 t)"
check "the tutorial ran on the first day and ended in it (at ${tutorial_done:-no time})" \
  awk -v done="$tutorial_done" -v end="${ends[1]}" 'BEGIN { exit !(done != "" && done + 0 < end + 0) }'
check "the life's days ended where its stretches were timed" \
  test "$(grep '"event":"day_over"' "$trace" | sed 's/.*"t":\([0-9.]*\).*/\1/' | tr '\n' ' ')" = "${ends[*]} "
check "the next day was under way when the program quit" \
  test "$(grep -c '"event":"layout"' "$trace")" -eq $((days + 1))
check "quitting kept the days booked, the savings less the skates, the skates ($(state "$work/life"))" \
  test "$(state "$work/life")" = "$life_state"
check "the café moved a row down its table for each day won" \
  test "$(stored "$work/life" CafeOneDifficulty0)" -eq $((days + 1))

# ---- started again: Continue ----
cp -r "$work/life" "$work/base"
cont="$work/continue.txt"
: >"$cont"
tap "$cont" 2 "$title_continue" "title: Continue"
tap "$cont" 6 "$shop_cafe_one" "café list: café 1"
tap "$cont" 7 "$shop_start_day" "upgrade page: Start day"
cp -r "$work/base" "$work/continued"
started="$(now_ms)"
run "$work/continued" "$cont" "$work/continued.jsonl" 300
continue_ms=$(($(now_ms) - started))
trace="$work/continued.jsonl"
next_goal="$(field "$trace" day_over 1 goal)"
check "Continue opened day $((days + 1)): the café's row $((days + 1)) (goal ${next_goal:-none})" \
  test "$next_goal" = "$(goal_of_row $((days + 1)))"
check "a continued game plays no tutorial" test "$(grep -c '"event":"tutorial' "$trace")" -eq 0
next_profit=$(($(field "$trace" day_over 1 score) - ${next_goal:-0}))
if [ "$next_profit" -ge 0 ]; then
  continued_state="day $((days + 2)) savings $((savings + next_profit)) skates 1/1"
else
  continued_state="$life_state"  # a lost day books nothing
fi
check "the continued day's result was booked onto the savings kept, skates still there ($(state "$work/continued"))" \
  test "$(state "$work/continued")" = "$continued_state"

# ---- killed at random moments ----
# What the game reads from a killed run's folder: a run that only opens the title screen loads
# the settings (a broken file is moved aside then) and writes them back when it quits.
after_kill() {  # after_kill DATA: the state the game sees
  "$catcafe" --headless --data-dir "$1" --screenshot "$work/title.png" --at 0 2>>"$work/stderr"
  state "$1"
}
kill_at_random() {  # kill_at_random DATA TAPS SPAN_MS: a run killed somewhere in its first SPAN_MS
  local delay=$(((RANDOM * 32768 + RANDOM) % ($3 + 1)))
  "$catcafe" --headless --autoplay --seed "$seed" --data-dir "$1" --taps "$2" \
    --screenshot "$work/killed.png" --at 900 2>/dev/null &
  local pid=$!
  sleep "$(awk -v ms="$delay" 'BEGIN { printf "%.3f", ms / 1000 }')"
  kill -KILL "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  echo "$delay"
}
one_of() {  # one_of STATE CANDIDATES...
  local want="$1"; shift
  for candidate in "$@"; do [ "$want" = "$candidate" ] && return 0; done
  return 1
}
no_broken_file() { ! compgen -G "$1/settings.txt.corrupt-*" >/dev/null; }
# kill_runs WHAT FROM TAPS SPAN_MS ALLOWED...: three runs from folder FROM (empty: a fresh one),
# each killed at a random moment, and what each left
kill_runs() {
  local what="$1" from="$2" script="$3" span="$4"
  shift 4
  for _ in 1 2 3; do
    rm -rf "$work/k"
    if [ -n "$from" ]; then cp -r "$from" "$work/k"; fi
    local delay seen
    delay="$(kill_at_random "$work/k" "$script" "$span")"
    seen="$(after_kill "$work/k")"
    check "$what killed after $delay ms left a state booked before or on its way ($seen)" one_of "$seen" "$@"
    check "$what killed after $delay ms left no broken settings file" no_broken_file "$work/k"
  done
}
kill_runs "a life" "" "$taps" "$life_ms" "${booked_on_the_way[@]}"
# A day killed before its end loses that day only: the days booked before it stay.
kill_runs "a continued day" "$work/base" "$cont" "$continue_ms" "$life_state" "$continued_state"

if [ "$failures" -gt 0 ]; then
  echo "the taps:"; cat "$taps"
  echo "the program's log (last lines):"; grep -v '^gaming$' "$work/stderr" | tail -n 20
fi
echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]
