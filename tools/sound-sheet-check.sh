#!/usr/bin/env bash
# Writes the game's sound sheet (every named clip as a WAV) and prints, per clip, its length,
# peak and RMS level as sox measures them, flagging any clip that clips or is silent.
# Usage: tools/sound-sheet-check.sh [build-dir] [sheet-dir]
set -euo pipefail
build="${1:-build/sounds}"
sheet="${2:-/tmp/sounds}"
tests="$build/tests/test_game_sounds"
[ -x "$tests" ] || { echo "no $tests: build the test_game_sounds target first" >&2; exit 2; }
rm -rf -- "$sheet"
CATCAFE_SOUND_SHEET_DIR="$sheet" "$tests" --gtest_filter='SoundSheet.WritesAValidWavPerName' >/dev/null
printf '%-18s %8s %9s %9s  %s\n' clip seconds "peak dB" "RMS dB" verdict
bad=0
for f in "$sheet"/*.wav; do
  name="$(basename "$f" .wav)"
  stats="$(sox "$f" -n stats 2>&1)"
  peak="$(awk '/^Pk lev dB/ {print $4}' <<<"$stats")"
  rms="$(awk '/^RMS lev dB/ {print $4}' <<<"$stats")"
  secs="$(soxi -D "$f")"
  verdict=ok
  awk -v p="$peak" 'BEGIN {exit !(p >= -0.1)}' && verdict="CLIPS" && bad=1
  awk -v r="$rms" 'BEGIN {exit !(r == "-inf" || r < -50)}' && verdict="SILENT" && bad=1
  printf '%-18s %8.3f %9s %9s  %s\n' "$name" "$secs" "$peak" "$rms" "$verdict"
done
exit "$bad"
