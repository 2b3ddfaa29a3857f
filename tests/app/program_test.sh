#!/usr/bin/env bash
# The catcafe program as a player or a script meets it: headless screenshots of the demo and the
# path developer scene, the art and sound sheets, and one clear line with status 2 for a bad
# option; at start-up, values that would never finish, a dead display, two copies on one data
# folder, a data folder that cannot be one, XDG_DATA_HOME, missing fonts and a file size limit.
# Usage: program_test.sh path/to/catcafe
set -u
catcafe="$1"
# shellcheck source=/dev/null
source "$(dirname "$0")/checks.sh"
is_png() { [ "$(head -c 8 "$1" 2>/dev/null | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ]; }

"$catcafe" --headless --dev-scene demo --screenshot "$work/demo.png" --at 1 --data-dir "$work/data" 2>/dev/null
check "demo screenshot is a PNG" is_png "$work/demo.png"
check "settings file written in the data folder" test -s "$work/data/settings.txt"
check "analytics file written in the data folder" test -s "$work/data/analytics.jsonl"

"$catcafe" --headless --screenshot "$work/title.png" --at 1 --data-dir "$work/data" 2>/dev/null
check "the program opens on the title screen" is_png "$work/title.png"

"$catcafe" --headless --scene 1 --autoplay --trace "$work/trace1.jsonl" --screenshot "$work/cafe.png" --at 40 \
  --seed 5 --data-dir "$work/cafe1" 2>/dev/null
"$catcafe" --headless --scene 1 --autoplay --trace "$work/trace2.jsonl" --screenshot "$work/cafe.png" --at 40 \
  --seed 5 --data-dir "$work/cafe2" 2>/dev/null
check "the bot serves customers in café 1" grep -q '"event":"serve"' "$work/trace1.jsonl"
check "same seed, same trace, byte for byte" cmp -s "$work/trace1.jsonl" "$work/trace2.jsonl"

"$catcafe" --headless --scene 1 --screenshot "$work/timed.png" --at 1 --timing --data-dir "$work/data" 2>"$work/timing.txt" >/dev/null
check "--timing gives the scene's first frame from the start" grep -Eq '^timing: scene 1 first frame after [0-9]+\.[0-9] ms$' "$work/timing.txt"
check "--timing ends with the peak and p99 frame over the frames run" \
  grep -Eq '^timing: peak frame [0-9]+\.[0-9] ms, p99 [0-9]+\.[0-9] ms over [1-9][0-9]* frames$' "$work/timing.txt"

png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{print $3 * 256 + $4 "x" $7 * 256 + $8}'; }
"$catcafe" --headless --window-size 640x360 --screenshot "$work/small.png" --at 0 --data-dir "$work/data" 2>/dev/null
check "--window-size 640x360 makes a 640x360 picture" test "$(png_size "$work/small.png")" = 640x360

"$catcafe" --headless --dev-scene path --screenshot "$work/path.png" --at 3 --data-dir "$work/data" 2>/dev/null
check "path scene screenshot is a PNG" is_png "$work/path.png"

"$catcafe" --art-sheet "$work/art.png" 2>/dev/null
check "art sheet is a PNG" is_png "$work/art.png"

"$catcafe" --sound-sheet "$work/sounds" 2>/dev/null
check "sound sheet has every effect and both tracks" test "$(ls "$work/sounds"/*.wav 2>/dev/null | wc -l)" -ge 14
check "sound sheet holds the café music" test -s "$work/sounds/BackgroundMusic.wav"

printf '# a comment\n1 90 50\n2 ninety 50\n' >"$work/bad-taps.txt"
for bad in "--bogus" "--seed nope" "--at 1" "--dev-scene nowhere" "--scene 6" "--window-size 640" "--window-size 0x360" "--taps $work/missing.txt" \
  "--headless --taps $work/bad-taps.txt"; do
  # shellcheck disable=SC2086
  err="$("$catcafe" $bad 2>&1 >/dev/null)"
  status=$?
  check "'$bad' exits with status 2" test "$status" -eq 2
  check "'$bad' says so in one line" test "$(printf '%s\n' "$err" | wc -l)" -eq 1
done

err="$("$catcafe" --headless --taps "$work/bad-taps.txt" 2>&1 >/dev/null)"
check "a bad tap line is refused with its line number" grep -q "line 3" <<<"$err"

check "--version names the program" test "$("$catcafe" --version | cut -d' ' -f1)" = catcafe

# ---- start-up: bad values, the data folder, the display, file size limits ----
one_line() { test "$(printf '%s\n' "$1" | wc -l)" -eq 1 && test -n "$1"; }

# Values that would never finish (or write nowhere) are refused at once, in one line naming the problem.
while IFS='|' read -r name expect args; do
  read -ra argv <<<"$args"
  [ "$name" = "empty screenshot name" ] && argv=(--headless --screenshot "")
  err="$(timeout 60 "$catcafe" "${argv[@]}" --data-dir "$work/refused" 2>&1 >/dev/null)"
  status=$?
  check "$name: exits with status 2" test "$status" -eq 2
  check "$name: one line" one_line "$err"
  check "$name: says '$expect'" grep -q -- "$expect" <<<"$err"
done <<'CASES'
--at nan|is not a number|--headless --screenshot x.png --at nan
--at 1e30|at most 86400 seconds|--headless --screenshot x.png --at 1e30
--at 1e6|at most 86400 seconds|--headless --screenshot x.png --at 1e6
--at 1e309|at most 86400 seconds|--headless --screenshot x.png --at 1e309
--at inf|at most 86400 seconds|--headless --screenshot x.png --at inf
--at -1|starts at 0|--headless --screenshot x.png --at -1
--at 1s|not a number|--headless --screenshot x.png --at 1s
--seed -5|negative|--headless --seed -5 --screenshot x.png
empty screenshot name|file name is empty|
CASES
check "a refused value writes nothing" test ! -e "$work/refused"
err="$(timeout 60 "$catcafe" --headless --screenshot x.png --at 1e309 2>&1 >/dev/null)"
check "a huge --at is answered in a short line" test "${#err}" -lt 200

# A display that does not answer: SDL would fall back to its offscreen driver and run unseen for ever.
dead=55
while [ -e "/tmp/.X11-unix/X$dead" ]; do dead=$((dead + 1)); done
mkdir -m 700 "$work/run"
for driver in "" offscreen; do
  if [ -n "$driver" ]; then chosen=(SDL_VIDEODRIVER="$driver"); else chosen=(-u SDL_VIDEODRIVER); fi
  # NOTE: the system's video and bus libraries that a window attempt loads keep memory to the end
  # of the process, which a sanitizer build's leak check would report as ours.
  err="$(env -u WAYLAND_DISPLAY "${chosen[@]}" DISPLAY=":$dead" XDG_RUNTIME_DIR="$work/run" \
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
    timeout 60 "$catcafe" --data-dir "$work/dead" 2>&1 >/dev/null)"
  status=$?
  check "a dead display (driver '${driver:-any}') exits with status 1" test "$status" -eq 1
  check "a dead display (driver '${driver:-any}') says so in one line" one_line "$err"
  check "a dead display (driver '${driver:-any}') suggests --headless" grep -q -- "--headless" <<<"$err"
done

# The data folder: one copy of the game at a time; a folder that cannot be one is refused in one line.
"$catcafe" --headless --scene 1 --autoplay --screenshot "$work/long.png" --at 86400 --data-dir "$work/shared" \
  2>/dev/null &
first=$!
for _ in $(seq 1200); do  # up to a minute for a slow start
  [ -e "$work/shared/catcafe.lock" ] && ! flock -n "$work/shared/catcafe.lock" true 2>/dev/null && break
  sleep 0.05
done
err="$(timeout 60 "$catcafe" --headless --screenshot "$work/second.png" --data-dir "$work/shared" 2>&1 >/dev/null)"
status=$?
check "a second copy on the same data folder exits with status 1" test "$status" -eq 1
check "a second copy says in one line that the game is already running" one_line "$err"
check "a second copy names the reason" grep -q "already running" <<<"$err"
check "a second copy writes no screenshot" test ! -e "$work/second.png"
timeout 60 "$catcafe" --headless --screenshot "$work/beside.png" --at 1 --data-dir "$work/own" 2>/dev/null
check "a copy with a data folder of its own runs beside it" is_png "$work/beside.png"
kill "$first" 2>/dev/null
wait "$first" 2>/dev/null
timeout 60 "$catcafe" --headless --screenshot "$work/after.png" --data-dir "$work/shared" 2>/dev/null
check "the folder is free again once the first copy has gone" is_png "$work/after.png"

: >"$work/a-file"
err="$(timeout 60 "$catcafe" --headless --screenshot "$work/file.png" --data-dir "$work/a-file" 2>&1 >/dev/null)"
status=$?
check "a data folder that is a file exits with status 1" test "$status" -eq 1
check "a data folder that is a file is said in one line, with the reason" one_line "$err"
check "a data folder that is a file: the line says so" grep -q "is not a folder" <<<"$err"

# An empty or relative XDG_DATA_HOME counts as unset: the data goes under HOME, never / or the working folder.
mkdir -p "$work/start"
started_from="$(realpath "$catcafe")"
for xdg in "" "relative/share"; do
  rm -rf "$work/home"
  (cd "$work/start" && env -u CATCAFE_DATA_DIR HOME="$work/home" XDG_DATA_HOME="$xdg" \
    timeout 60 "$started_from" --headless --screenshot "$work/xdg.png" 2>/dev/null)
  check "XDG_DATA_HOME='$xdg': settings under HOME" test -s "$work/home/.local/share/catcafe/catcafe/settings.txt"
  check "XDG_DATA_HOME='$xdg': nothing in the working folder" test -z "$(ls -A "$work/start")"
done

# Lines: a failed screenshot says why in one line; the per-event note stays in the debug log.
err="$(timeout 60 "$catcafe" --headless --screenshot "$work/no-such-folder/x.png" --data-dir "$work/lines" 2>&1 >/dev/null)"
status=$?
check "a screenshot that cannot be written exits with status 1" test "$status" -eq 1
shot_lines="$(grep -ci "screenshot\|png" <<<"$err")"
check "a screenshot that cannot be written gives one line" test "$shot_lines" -eq 1
check "a screenshot that cannot be written says why" grep -q "No such file or directory" <<<"$err"
err="$(timeout 60 "$catcafe" --headless --screenshot "$work/quiet.png" --data-dir "$work/quiet" 2>&1 >/dev/null)"
check "analytics events print nothing to the terminal" test "$(grep -c '^gaming$' <<<"$err")" -eq 0
err="$(CATCAFE_LOG=debug timeout 60 "$catcafe" --headless --screenshot "$work/quiet.png" --data-dir "$work/quiet" 2>&1 >/dev/null)"
check "CATCAFE_LOG=debug prints the debug lines" grep -q '^gaming$' <<<"$err"

# Missing fonts: one line per font file, not one per label or emoji (needs a private mount namespace).
if unshare -m true 2>/dev/null; then
  err="$(unshare -m sh -c 'mount -t tmpfs none /usr/share/fonts && exec "$0" "$@"' "$catcafe" --headless \
    --screenshot "$work/fontless.png" --at 2 --data-dir "$work/fontless" 2>&1 >/dev/null)"
  check "without fonts the screenshot is still written" is_png "$work/fontless.png"
  font_lines="$(grep -ci "^Text: \|emoji\|caption" <<<"$err")"
  files="$(grep -o '/usr/share/fonts/[^ ();]*\.ttf' <<<"$err" | sort -u | wc -l)"
  check "without fonts: one line per missing font file ($font_lines lines, $files files)" \
    test "$font_lines" -eq "$files" -a "$files" -ge 1
else
  echo "skip: missing fonts (no private mount namespace here)"
fi

# A file size limit (ulimit -f): every write fails with its line; nothing half-written is left.
err="$( (ulimit -f 0; exec timeout 60 "$catcafe" --headless --screenshot "$work/limited.png" --at 1 \
  --data-dir "$work/limited") 2>&1 >/dev/null)"
status=$?
check "a file size limit does not kill the program (status $status)" test "$status" -eq 1
check "a file size limit: the screenshot says why" grep -q "screenshot.*File too large" <<<"$err"
check "a file size limit leaves no temporary file" test -z "$(find "$work/limited" -name '*.tmp*')"
check "a file size limit leaves no empty settings or device-id" \
  test ! -e "$work/limited/settings.txt" -a ! -e "$work/limited/device-id" -a ! -e "$work/limited.png"

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]
