#!/bin/bash
# Measures the program as a player meets it, in a real window on a virtual display (Xvfb):
#   idle CPU   the path developer scene, still after its first walk (nothing moves, no input)
#   busy CPU   the demo scene (everything animates) and café 1 played by the bot
#   memory     the peak resident memory of each window run, and of a headless screenshot
#   start      the time to the first drawn frame in a window, and the renderer in use
# CPU is the share of one core the process used (user and system time over wall time).
#
#   side by side with the blank window (bench_blank_window, beside PROGRAM's build): the start to
#              the first frame of the title, café 1 and café 3 (medians of PAIRS runs of each, the
#              reference run just before the game), the peak memory, and the frames while the bot
#              plays café 3 against the blank window redrawing; each with its ratio
#
#   tools/measure.sh [PROGRAM] [SECONDS]
#
# PROGRAM defaults to build/release/app/catcafe, SECONDS (each measured stretch) to 15. Runs keep
# their settings and music cache in a scratch data folder, warmed by one run first, so the
# figures are those of a player's second start. Extra options for every run (a renderer, say)
# come from CATCAFE_MEASURE_OPTIONS, e.g. CATCAFE_MEASURE_OPTIONS="--renderer accelerated".
set -u
here=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-$here/build/release/app/catcafe}
seconds=${2:-15}
extra=${CATCAFE_MEASURE_OPTIONS:-}
settle=3  # seconds a run gets to start and settle before it is measured (the path scene: its walk)
pairs=${CATCAFE_MEASURE_PAIRS:-5}
blank=$(dirname "$program")/../bench/bench_blank_window

if [ ! -x "$program" ]; then
  echo "measure: no program at $program (build it: cmake --preset release && cmake --build --preset release)" >&2
  exit 2
fi
if ! command -v Xvfb >/dev/null; then
  echo "measure: Xvfb is missing (apt-get install xvfb)" >&2
  exit 2
fi
case "$seconds" in '' | *[!0-9]*) echo "measure: SECONDS must be a whole number, not '$seconds'" >&2; exit 2 ;; esac

work=$(mktemp -d)
display=""
xvfb=""
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# A free display number: the first without a lock file whose server starts.
for n in $(seq 90 140); do
  [ -e "/tmp/.X$n-lock" ] && continue
  Xvfb ":$n" -screen 0 1280x720x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
  xvfb=$!
  sleep 0.5
  if kill -0 "$xvfb" 2>/dev/null; then display=":$n"; break; fi
  xvfb=""
done
if [ -z "$display" ]; then
  echo "measure: Xvfb would not start" >&2
  exit 1
fi
export DISPLAY=$display
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
ticks=$(getconf CLK_TCK)

# CPU ticks (user + system) of a process so far.
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat" 2>/dev/null || echo 0; }
peak_kib() { awk '/^VmHWM/ {print $2}' "/proc/$1/status" 2>/dev/null || echo 0; }
threads() { awk '/^Threads/ {print $2}' "/proc/$1/status" 2>/dev/null || echo 0; }

# Runs the program in the window with the given options for `wait` + seconds and prints the CPU
# share, the peak memory, the threads and what --timing said of the renderer and first frame.
measure_window() {
  local wait=$1
  shift
  local log="$work/run.log"
  # shellcheck disable=SC2086
  "$program" --data-dir "$work/data" --timing $extra "$@" >"$log" 2>&1 &
  local pid=$!
  sleep "$wait"
  if ! kill -0 "$pid" 2>/dev/null; then
    echo "measure: the program stopped early: $(tail -n 1 "$log")" >&2
    return 1
  fi
  local t0 c0 t1 c1
  t0=$(date +%s.%N); c0=$(cpu_ticks "$pid")
  sleep "$seconds"
  t1=$(date +%s.%N); c1=$(cpu_ticks "$pid")
  local peak nthreads
  peak=$(peak_kib "$pid"); nthreads=$(threads "$pid")
  kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null
  local first
  first=$(grep -m1 "^timing: scene .* first frame" "$log" | sed 's/^timing: scene [0-9]* first frame after //; s/$/ to first frame/')
  first="$first, $(grep -m1 "drawing with" "$log" | sed 's/^catcafe: drawing with the //; s/ renderer.*//')"
  awk -v c0="$c0" -v c1="$c1" -v t0="$t0" -v t1="$t1" -v hz="$ticks" -v kib="$peak" -v n="$nthreads" \
      -v first="$first" 'BEGIN { printf "%5.1f %% of a core   peak %5.1f MiB   %2d threads   %s\n", \
      100 * (c1 - c0) / hz / (t1 - t0), kib / 1024, n, first }'
}

echo "catcafe measures: $program, on Xvfb $display, $seconds s a stretch after $settle s to settle"
# Warm-up: settings and the music cache made once, as on a player's first start.
"$program" --data-dir "$work/data" --headless --scene 1 --screenshot "$work/warm.png" --at 1 >/dev/null 2>&1
# shellcheck disable=SC2086
"$program" --data-dir "$work/data" $extra >/dev/null 2>&1 &
warm=$!; sleep $((settle + 2)); kill "$warm" 2>/dev/null; wait "$warm" 2>/dev/null

printf '%-34s' "idle: path scene, nothing moves"
measure_window 7 --dev-scene path
printf '%-34s' "idle: title screen"
measure_window "$settle" --scene 0
printf '%-34s' "busy: demo scene"
measure_window "$settle" --dev-scene demo
printf '%-34s' "busy: café 1, the bot playing"
measure_window "$settle" --scene 1 --autoplay

# The headless screenshot's peak memory: GNU time's maximum resident size where it is installed,
# else the kernel's high-water mark read until the run ends.
shot=(--data-dir "$work/data" --headless --scene 1 --autoplay --seed 5 --screenshot "$work/shot.png" --at 40)
if [ -x /usr/bin/time ]; then
  peak=$(/usr/bin/time -f "%M" "$program" "${shot[@]}" 2>&1 >/dev/null | tail -n 1)
else
  "$program" "${shot[@]}" >/dev/null 2>&1 &
  pid=$!
  peak=0
  while kill -0 "$pid" 2>/dev/null; do
    now=$(peak_kib "$pid"); [ "${now:-0}" -gt "$peak" ] 2>/dev/null && peak=$now
    sleep 0.02
  done
  wait "$pid"
fi
printf '%-34s' "headless screenshot at 40 s"
awk -v kib="$peak" 'BEGIN { printf "peak %5.1f MiB\n", kib / 1024 }'

# ---- side by side with the blank window ----
if [ ! -x "$blank" ]; then
  echo "measure: no blank-window reference at $blank (it is built with the benchmarks); no ratios" >&2
  exit 0
fi
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
# Starts a program, waits for its first "first frame after X ms" line, stops it; prints X and the peak KiB.
first_frame() {
  local log="$work/first.log"
  "$@" >"$log" 2>&1 &
  local pid=$! waited=0
  until grep -q "first frame after" "$log" 2>/dev/null || [ $waited -ge 200 ] || ! kill -0 $pid 2>/dev/null; do
    sleep 0.05; waited=$((waited + 1))
  done
  local kib; kib=$(peak_kib $pid)
  kill $pid 2>/dev/null; wait $pid 2>/dev/null
  echo "$(grep -m1 "first frame after" "$log" | sed 's/.*first frame after \([0-9.]*\) ms.*/\1/') $kib"
}
echo "side by side with the blank window ($blank), medians of $pairs pairs:"
for scene in 0 1 3; do
  : >"$work/blank.txt"; : >"$work/game.txt"
  for _ in $(seq "$pairs"); do
    first_frame "$blank" >>"$work/blank.txt"
    # shellcheck disable=SC2086
    first_frame "$program" --data-dir "$work/data-$scene" --timing $extra --scene $scene >>"$work/game.txt"
  done
  b=$(cut -d' ' -f1 "$work/blank.txt" | median); g=$(cut -d' ' -f1 "$work/game.txt" | median)
  bm=$(cut -d' ' -f2 "$work/blank.txt" | median); gm=$(cut -d' ' -f2 "$work/game.txt" | median)
  awk -v s="$scene" -v b="$b" -v g="$g" -v bm="$bm" -v gm="$gm" 'BEGIN { printf \
    "  scene %d: first frame %6.1f ms, blank %5.1f ms: %4.1fx   memory at it %5.1f MiB, blank %5.1f MiB: %4.1fx\n", \
    s, g, b, g / b, gm / 1024, bm / 1024, gm / bm }'
done
# The frames while the bot plays café 3 (SDL ends the run on SIGTERM, and --timing then sums the frames).
"$blank" --redraw 2>"$work/blank-frames.log" &
pid=$!; sleep "$seconds"; kill -TERM $pid; wait $pid 2>/dev/null
# shellcheck disable=SC2086
"$program" --data-dir "$work/data-3" --timing $extra --scene 3 --autoplay 2>"$work/game-frames.log" &
pid=$!; sleep "$((settle + seconds))"; peak=$(peak_kib $pid); cpu=$(cpu_ticks $pid)
kill -TERM $pid; wait $pid 2>/dev/null
echo "  café 3, the bot playing: $(grep -m1 "^timing: peak" "$work/game-frames.log" | sed 's/^timing: //'), peak memory $((peak / 1024)) MiB"
echo "  blank window redrawing:  $(grep -m1 "^timing: peak" "$work/blank-frames.log" | sed 's/^timing: //')"
