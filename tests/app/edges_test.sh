#!/usr/bin/env bash
# The catcafe program at its edges, as a demanding player or a hostile folder meets it: a refused
# start (a second copy, no display, a scene that cannot open) leaves the report, recording and trace it was given as they
# were; empty names and flags given values are refused in one line; pipes and devices in place of
# a tap script, a replay or the data folder's files never block the start; a replay leaves the
# player's save alone; a bot that meets a refused table stops; saves that fail are said once and
# fail the run.
# Usage: edges_test.sh path/to/catcafe
set -u
catcafe="$1"
# shellcheck source=/dev/null
source "$(dirname "$0")/checks.sh"
one_line() { test "$(printf '%s\n' "$1" | wc -l)" -eq 1 && test -n "$1"; }

# ---- a refused start touches none of the files it was given ----
"$catcafe" --headless --screenshot "$work/rec.png" --at 1 --record "$work/kept.replay" --data-dir "$work/rec" 2>/dev/null
check "a short recording is made" test -s "$work/kept.replay"
echo '{"days": [1]}' >"$work/kept-report.json"
echo '{"event":"kept"}' >"$work/kept-trace.jsonl"
cp "$work/kept.replay" "$work/kept.replay.orig"
cp "$work/kept-report.json" "$work/kept-report.orig"
cp "$work/kept-trace.jsonl" "$work/kept-trace.orig"
outputs=(--record "$work/kept.replay" --report "$work/kept-report.json" --trace "$work/kept-trace.jsonl")
untouched() {
  cmp -s "$work/kept.replay" "$work/kept.replay.orig" && cmp -s "$work/kept-report.json" "$work/kept-report.orig" &&
    cmp -s "$work/kept-trace.jsonl" "$work/kept-trace.orig"
}

# A second copy on a data folder in use.
mkdir -p "$work/held"
: >"$work/held/catcafe.lock"
exec {lock}<"$work/held/catcafe.lock"
flock -n "$lock"
err="$(timeout 60 "$catcafe" --headless "${outputs[@]}" --data-dir "$work/held" 2>&1 >/dev/null)"
check "a second copy is refused (status 1)" test $? -eq 1
check "a second copy says why" grep -q "already running" <<<"$err"
check "a second copy leaves the recording, report and trace as they were" untouched
exec {lock}<&-

# No display to open a window on.
dead=55
while [ -e "/tmp/.X11-unix/X$dead" ]; do dead=$((dead + 1)); done
mkdir -m 700 "$work/run"
err="$(env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=":$dead" XDG_RUNTIME_DIR="$work/run" \
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
  timeout 60 "$catcafe" "${outputs[@]}" --data-dir "$work/nodisplay" 2>&1 >/dev/null)"
check "a start with no display is refused (status 1)" test $? -eq 1
check "a start with no display leaves the recording, report and trace as they were" untouched
# A scene that cannot be opened directly (the end of a day, with no day played).
timeout -k 5 60 "$catcafe" --headless --scene 4 "${outputs[@]}" --data-dir "$work/scene4" >/dev/null 2>&1
check "a scene refused at the start is refused (status $?)" test $? -eq 2
check "a refused scene leaves the recording, report and trace as they were" untouched
"$catcafe" --replay "$work/kept.replay" --verify --data-dir "$work/rec" >/dev/null 2>&1
check "the kept recording still replays" test $? -eq 0

# ---- bad values: one line, status 2, nothing started ----
mkfifo "$work/pipe"
printf '1 1e300 50\n' >"$work/huge-taps.txt"
printf '1 50 inf\n' >"$work/infinite-taps.txt"
printf '1 \033[31mred\n' >"$work/escape-taps.txt"
head -c $((17 << 20)) /dev/zero | tr '\0' '#' >"$work/long-taps.txt"
while IFS='|' read -r name expect args; do
  read -ra argv <<<"${args//@/$work}"
  case "$name" in
    "empty "*) argv+=("") ;;
  esac
  err="$(timeout -k 5 60 "$catcafe" "${argv[@]}" 2>&1 >/dev/null)"
  status=$?
  check "$name: exits with status 2 ($status)" test "$status" -eq 2
  check "$name: one line" one_line "$err"
  check "$name: says '$expect'" grep -q -- "$expect" <<<"$err"
  check "$name: no terminal escape is echoed" test "$(printf '%s' "$err" | tr -d -c '\033' | wc -c)" -eq 0
done <<'CASES'
empty --data-dir|folder name is empty|--headless --data-dir
empty --trace|file name is empty|--headless --data-dir @/bad --trace
empty --art-sheet|file name is empty|--art-sheet
empty --sound-sheet|folder name is empty|--sound-sheet
empty --taps|file name is empty|--headless --data-dir @/bad --taps
empty --report|file name is empty|--headless --data-dir @/bad --report
--version=1|version|--version=1
--help=x|help|--help=x
--headless=yes|headless|--headless=yes --data-dir @/bad
--seed 2^64|too large|--headless --seed 18446744073709551616 --data-dir @/bad
--seed 10^30|too large|--headless --seed 1000000000000000000000000000000 --data-dir @/bad
--taps of a pipe|not a regular file|--headless --taps @/pipe --data-dir @/bad
--taps /dev/zero|not a regular file|--headless --taps /dev/zero --data-dir @/bad
--taps of 17 MiB|larger than|--headless --taps @/long-taps.txt --data-dir @/bad
--taps beyond float range|line 1|--headless --taps @/huge-taps.txt --data-dir @/bad
--taps of infinity|line 1|--headless --taps @/infinite-taps.txt --data-dir @/bad
--taps with a terminal escape|line 1|--headless --taps @/escape-taps.txt --data-dir @/bad
--replay of a pipe|not a regular file|--replay @/pipe --data-dir @/bad
CASES
check "a refused value makes no data folder" test ! -e "$work/bad"

# ---- the data folder's files as pipes never block the start ----
for name in settings.txt device-id analytics.jsonl; do
  mkdir -p "$work/pipes-$name"
  mkfifo "$work/pipes-$name/$name"
  timeout -k 5 60 "$catcafe" --headless --screenshot "$work/pipes-$name.png" --at 1 --data-dir "$work/pipes-$name" \
    >/dev/null 2>&1
  check "a pipe named $name does not block the start (status $?)" test -s "$work/pipes-$name.png"
done

# ---- music part-files that a killed run left in the data folder of earlier versions ----
mkdir -p "$work/old-music/music"
echo "half a track" >"$work/old-music/music/BackgroundMusic.pcm.part-123-4"
timeout -k 5 60 "$catcafe" --headless --screenshot "$work/old-music.png" --data-dir "$work/old-music" >/dev/null 2>&1
check "a part-file left in the data folder's old music folder goes, and the folder with it" \
  test ! -e "$work/old-music/music"

# ---- a replay never touches the player's save ----
mkdir -p "$work/save"
printf 'not a settings file\n' >"$work/save/settings.txt"
"$catcafe" --replay "$work/kept.replay" --data-dir "$work/save" >/dev/null 2>&1
check "a replay leaves a damaged settings.txt where it is" grep -q "not a settings file" "$work/save/settings.txt"
check "a replay moves nothing aside" test -z "$(find "$work/save" -name '*.corrupt-*')"

# ---- a bot that meets a day that cannot start stops, in one line ----
cp -r "$(dirname "$0")/../../assets" "$work/assets"
printf '10,12,x' >"$work/assets/tables/cafe1_difficulty.csv"
err="$(CATCAFE_ASSET_DIR="$work/assets" timeout -k 5 120 "$catcafe" --headless --autoplay --days 2 \
  --data-dir "$work/broken-table" 2>&1 >/dev/null)"
status=$?
check "a refused table stops the bot (status $status)" test "$status" -eq 1
check "a refused table: the bot says so in one line" test "$(grep -c '^catcafe: the bot stops' <<<"$err")" -eq 1
check "a refused table: its line is said once" test "$(grep -c 'expenseAmount "x"' <<<"$err")" -eq 1

# ---- saves that fail: one line, then at the exit one more, and status 1 ----
err="$( (ulimit -f 0; exec timeout -k 5 120 "$catcafe" --headless --scene 1 --autoplay --days 2 --speed 4 \
  --data-dir "$work/unsaved") 2>&1 >/dev/null)"
status=$?
check "a run whose saves all failed exits with status 1 ($status)" test "$status" -eq 1
check "failed saves: one line for the run of them" test "$(grep -c 'could not save the settings' <<<"$err")" -eq 1
check "failed saves: the exit says the progress is lost" test "$(grep -c '^catcafe: the game.s progress could not be saved' <<<"$err")" -eq 1

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]
