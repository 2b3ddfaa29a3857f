#!/usr/bin/env bash
# A life in the café through the program itself, headless, played by the bot as a person would
# play it: the title's New Game, the tutorial day, the end of the day, the shop, the next days,
# the end screen and the shop again once the savings cover café 1's skates, which it buys, and
# the next day started; then the program quits. Started again on the same data folder, the bot
# presses "Continue": the day, the savings and the skates come back (the day plays the café's
# next row with no tutorial, and every save on the way reports the savings and skates kept).
# Then runs are killed with SIGKILL at random moments. A killed run leaves a state the game had
# saved by then (never a torn or broken file), and never loses a day booked before the day in
# progress.
#
# Every headless run with the same seed is the same run, so a first run to well past the skates
# (the probe) tells when the life's day after the skates starts, and the saves it makes are the
# states any shorter or killed run can leave. Each save appends one line to analytics.jsonl with
# the slot's figures (a write of its own, so a killed run's lines are all there).
# Usage: life_test.sh path/to/catcafe path/to/assets
set -u
catcafe="$1"
assets="$2"
# shellcheck source=/dev/null
source "$(dirname "$0")/checks.sh"
give_up() {  # give_up WHY: a step the rest depends on went wrong
  echo "FAILED: $1"
  grep -v '^gaming$' "$work/stderr" 2>/dev/null | tail -n 20
  echo "$passes passed, $((failures + 1)) failed"
  exit 1
}

seed=2
# The shop's prices, read from the game's own list so a retuned price cannot leave this test behind.
prices() {  # prices NAME: the numbers of the array NAME in game/scenes/ShopPrices.h, blank-separated
  sed -n "s/.*$1 = {\(.*\)};.*/\1/p" "$(dirname "$0")/../../game/scenes/ShopPrices.h" | tr -d ' ' | tr ',' ' '
}
read -r -a skate_prices <<<"$(prices kSkatePrices)"
read -r -a furniture_prices <<<"$(prices kFurniturePrices)"
skates_price=${skate_prices[1]}  # café 1's second pair of skates; its furniture sets are bought with them when the savings cover them
[ -n "$skates_price" ] && [ "${#furniture_prices[@]}" -ge 3 ] || { echo "FAILED: could not read the shop's prices"; exit 1; }

# run DATA UNTIL [ARGS...]: the game headless with the bot, quitting at UNTIL game seconds
run() {
  local data="$1" until="$2"; shift 2
  "$catcafe" --headless --autoplay --seed "$seed" --data-dir "$data" --screenshot "$work/last.png" \
    --at "$until" "$@" 2>>"$work/stderr"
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
# state DATA: what a player would lose, as the settings file holds it
state() {
  echo "day $(stored "$1" DayNumber0) savings $(stored "$1" OverallScore0)" \
    "furniture $(stored "$1" Cafe1FurnitureCount0) skates $(stored "$1" Cafe1SkateCount0)"
}
# saves DATA: the same figures as each save reported them, one line a save, oldest first; "none"
# for a save that reported no slot's figures (the volumes, kept outside the slots, and the first
# saves of a new game before its café rows are set)
saves() {
  sed -e 's/.*"Current Day","value":\([-0-9]*\).*"Total Money","value":\([-0-9]*\).*"Cafe 1 Difficulty","value":\([-0-9]*\).*"Cafe 1 Furniture Upgrades","value":\([-0-9]*\).*"Cafe 1 Skate Upgrades","value":\([-0-9]*\).*/\3 day \1 savings \2 furniture \4 skates \5/' \
    -e 's/^0 .*/none/' -e 's/^[0-9]* //' "$1/analytics.jsonl" 2>/dev/null
}
goal_of_row() { sed -n "$1p" "$assets/tables/cafe1_difficulty.csv" | cut -d, -f3 | tr -d '\r '; }
plus() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", a + b }'; }
# won_days TRACE N: how many of the trace's first N days were won
won_days() {
  grep '"event":"day_over"' "$1" | head -n "$2" |
    sed 's/.*"score":\([-0-9]*\),"goal":\([-0-9]*\).*/\1 \2/' | awk '$1 >= $2 { won++ } END { print won + 0 }'
}
# profits TRACE N: the summed profit of the trace's first N days that were won
profits() {
  grep '"event":"day_over"' "$1" | head -n "$2" |
    sed 's/.*"score":\([-0-9]*\),"goal":\([-0-9]*\).*/\1 \2/' | awk '$1 >= $2 { sum += $1 - $2 } END { print sum + 0 }'
}

# ---- the probe: the same life, well past the skates ----
run "$work/probe" 600 --trace "$work/probe.jsonl"
saves "$work/probe" >"$work/probe.saves"
bought="$(grep -n 'skates 1$' "$work/probe.saves" | head -n 1)"
[ -n "$bought" ] || give_up "the bot did not buy café 1's skates within 600 s of game time"
# The day the skates are bought for: the day number the purchase's save reported.
[[ "$bought" =~ day\ ([0-9]+) ]] && next_day="${BASH_REMATCH[1]}"
[[ "$bought" =~ furniture\ ([0-9]+) ]] && furniture="${BASH_REMATCH[1]}"
spent=$skates_price
for ((set = 1; set <= furniture; set++)); do spent=$((spent + furniture_prices[set])); done
next_start="$(field "$work/probe.jsonl" layout "$next_day" t)"  # one layout line as each day opens
[ -n "$next_start" ] || give_up "day $next_day never opened in the probe"
grep -q '^Day over' "$work/stderr" || give_up "the log no longer says when a day is over; the kill checks need it"

# ---- the life, quitting 20 s into the day after the skates ----
run "$work/life" "$(plus "$next_start" 20)" --trace "$work/life.jsonl"
trace="$work/life.jsonl"
played=$((next_day - 1))
tutorial_done="$(field "$trace" tutorial_done 1 t)"
first_end="$(field "$trace" day_over 1 t)"
check "the tutorial ran on the first day and ended in it (at ${tutorial_done:-no time})" \
  awk -v done="$tutorial_done" -v end="$first_end" 'BEGIN { exit !(done != "" && done + 0 < end + 0) }'
check "the life played $played days to their end and opened the next" \
  test "$(grep -c '"event":"day_over"' "$trace"):$(grep -c '"event":"layout"' "$trace")" = "$played:$next_day"
check "the life is the probe's beginning, save for save" cmp -s <(saves "$work/life") <(head -n "$(saves "$work/life" | wc -l)" "$work/probe.saves")
rows_ok=yes
for ((day = 1; day <= played; day++)); do
  [ "$(field "$trace" day_over "$day" goal)" = "$(goal_of_row "$day")" ] || rows_ok=no
done
check "each day won moved the café a row down its table" test "$rows_ok:$(won_days "$trace" "$played")" = "yes:$played"
life_state="day $next_day savings $(($(profits "$trace" "$played") - spent)) furniture $furniture skates 1"
check "quitting kept the days booked, the savings less the purchases, the skates ($(state "$work/life"))" \
  test "$(state "$work/life")" = "$life_state"
check "the skates bought are the ones in use" test "$(stored "$work/life" Cafe1Skates0)" -eq 1
check "the settings file holds what the last save reported" test "$(state "$work/life")" = "$(saves "$work/life" | grep -v '^none$' | tail -n 1)"

# ---- started again: Continue ----
cp -r "$work/life" "$work/base"
base_saves="$(saves "$work/base" | wc -l)"
cp -r "$work/base" "$work/continued"
run "$work/continued" 400 --trace "$work/continued.jsonl"
trace="$work/continued.jsonl"
saves "$work/continued" | tail -n +"$((base_saves + 1))" >"$work/continued.saves"
check "Continue opened day $next_day: the café's row $next_day, no tutorial" \
  test "$(field "$trace" day_over 1 goal):$(grep -c '"event":"tutorial' "$trace")" = "$(goal_of_row "$next_day"):0"
booked="$(grep -n "^day $((next_day + 1)) " "$work/continued.saves" | head -n 1 | cut -d: -f1)"
[ -n "$booked" ] || give_up "the continued day was not won, so nothing shows its savings booked"
first_save="$(grep -v -m 1 '^none$' "$work/continued.saves")"
check "the continued game's first save reported the savings and skates kept ($first_save)" \
  test "$first_save" = "$life_state"
check "every save of the continued game until its day was booked kept the day, furniture and skates" \
  test -z "$(head -n "$((booked - 1))" "$work/continued.saves" | grep -v -e '^none$' -e "^day $next_day savings [0-9]* furniture $furniture skates 1$")"
continued_profit="$(profits "$trace" 1)"
check "the continued day's profit was booked onto the savings kept" \
  test "$(sed -n "${booked}p" "$work/continued.saves")" = \
  "day $((next_day + 1)) savings $(($(stored "$work/base" OverallScore0) + continued_profit)) furniture $furniture skates 1"

# ---- killed at random moments ----
# What the game reads from a killed run's folder: a run that only opens the title screen loads
# the settings (a broken file is moved aside then) and writes them back when it quits.
after_kill() {  # after_kill DATA: the state the game sees
  "$catcafe" --headless --data-dir "$1" --screenshot "$work/title.png" --at 0 2>>"$work/stderr"
  state "$1"
}
no_broken_file() { ! compgen -G "$1/settings.txt.corrupt-*" >/dev/null; }
# kill_runs WHAT FROM SAVES UNTIL TRACE: three runs from folder FROM (empty: a fresh one) to UNTIL
# game seconds, as far as the unkilled run that made the saves in file SAVES and the days in TRACE,
# so a killed run, being that run's beginning, can never get past it however fast the machine is.
# Each is killed at a moment placed by its own saves: once it has made a number of them drawn at
# random from the reference's, and a random few milliseconds after. The state left must be one the
# run had saved (the one it started from, or one of its saves so far, or the one it was saving when
# killed), and at least the state of the day before the last one the killed run's log says was
# over: that day's booking and the scene changes after it were done and on the disk.
kill_runs() {
  local what="$1" from="$2" reference="$3" until="$4" days="$5"
  local total
  total="$(wc -l <"$reference")"
  for _ in 1 2 3; do
    rm -rf "$work/k"
    if [ -n "$from" ]; then cp -r "$from" "$work/k"; fi
    local before start_day start_state target extra pid
    start_day="$(stored "$work/k" DayNumber0)"
    start_state="$(state "$work/k")"
    before="$(saves "$work/k" | wc -l)"
    target=$((before + RANDOM % (total + 1)))
    extra=$((RANDOM % 30))
    "$catcafe" --headless --autoplay --seed "$seed" --data-dir "$work/k" --screenshot "$work/killed.png" \
      --at "$until" 2>"$work/killed.log" &
    pid=$!
    while kill -0 "$pid" 2>/dev/null && [ "$(saves "$work/k" | wc -l)" -lt "$target" ]; do sleep 0.01; done
    sleep "$(awk -v ms="$extra" 'BEGIN { printf "%.3f", ms / 1000 }')"
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    local made over seen least allowed
    made=$(($(saves "$work/k" | wc -l) - before))
    over="$(grep -c '^Day over' "$work/killed.log")"
    seen="$(after_kill "$work/k")"
    allowed="$(echo "$start_state"; head -n "$((made + 1))" "$reference")"
    if [ "$over" -eq 0 ]; then
      least="$start_day"
    else
      [ -n "$from" ] || start_day=1  # a day over means the new game had opened the café
      least=$((start_day + $(won_days "$days" $((over - 1)))))
    fi
    local when="$what killed after save $((target - before)) and $extra ms ($made saves, $over days over)"
    check "$when left a state it had saved ($seen)" grep -qxF "$seen" <<<"$allowed"
    check "$when lost no day booked before the last one over (day $(stored "$work/k" DayNumber0), at least $least)" \
      test "$(stored "$work/k" DayNumber0)" -ge "$least"
    check "$when left no broken settings file" no_broken_file "$work/k"
  done
}
kill_runs "a life" "" "$work/probe.saves" 600 "$work/probe.jsonl"
kill_runs "a continued game" "$work/base" "$work/continued.saves" 400 "$work/continued.jsonl"

if [ "$failures" -gt 0 ]; then
  echo "the program's log (last lines):"; grep -v '^gaming$' "$work/stderr" | tail -n 20
fi
echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]
