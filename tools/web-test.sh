#!/usr/bin/env bash
# Builds the web version (tools/web.sh), serves it on 127.0.0.1 with python3's http.server and plays
# it in headless Chromium (web/test/play.mjs): the title screen, taps on a touch screen, a phone held
# upright, the bot's day compared line by line with the desktop program's headless run of the same
# seed, the savings after a reload and after a restart of the browser, a damaged store, a bad
# address, offline play, and the first frame's time. The pictures
# and traces land in build/web/test/. Too slow for CI (about three minutes), so it is run by hand.
# Built twice more first: with no change, and with one source file touched, the build compiles
# nothing (then that one file) and lays out the same files byte for byte.
# Options: --no-build (test the page already built), --jobs N (the build's, as tools/web.sh's).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=$root/build/web
build=true
build_opts=()
while (($#)); do
  case "$1" in
    --no-build) build=false; shift ;;
    --jobs) build_opts+=(--jobs "${2:?--jobs needs a number}"); shift 2 ;;
    *) echo "web-test.sh: unknown option $1 (known: --no-build, --jobs N)" >&2; exit 2 ;;
  esac
done
say() { echo "web-test.sh: $*" >&2; }

if $build; then
  tools/web.sh "${build_opts[@]}"
  # Built again: nothing compiled and the same files; then with one source file touched (its
  # time, not its contents), that file alone compiled and still the same files.
  site_sums() { (cd "$out/site" && find . -type f | LC_ALL=C sort | xargs sha256sum); }
  compiled() { grep -c "Building CXX object" "$out/game-build.log" || true; }
  first=$(site_sums)
  for touched in "" web/src/UrlOptions.cpp; do
    [ -z "$touched" ] || touch "$touched"
    tools/web.sh "${build_opts[@]}" 2>/dev/null
    again=$(site_sums)
    wanted=0
    [ -z "$touched" ] || wanted=1
    what=${touched:-no change}
    [ "$(compiled)" -eq "$wanted" ] ||
      { say "a build after ${what} compiled $(compiled) files, not $wanted"; exit 1; }
    [ "$again" = "$first" ] ||
      { say "a build after ${what} laid out other files:"; diff <(echo "$first") <(echo "$again") >&2; exit 1; }
  done
  say "built twice more: nothing compiled with no change, one file after touching one; the same files each time"
fi
[ -f "$out/site/index.html" ] || { say "no page in $out/site: run tools/web.sh first"; exit 1; }
# The browser and node (for the DevTools client), from Debian's packages when missing.
missing=()
command -v chromium >/dev/null || missing+=(chromium)
command -v node >/dev/null || missing+=(nodejs)
if ((${#missing[@]})); then
  sudo_cmd=""
  [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq "${missing[@]}"
fi

test_dir=$out/test
rm -rf "$test_dir"
mkdir -p "$test_dir"

# The standard-library stand-ins the web build compiles against (web/compat), under node.
export NODE_PATH=/usr/share/nodejs EM_CACHE=$out/deps/emcache
em++ -std=c++20 -O2 -I"$root/web/compat" "$root/web/test/compat_test.cpp" -o "$test_dir/compat_test.js" \
  2>"$test_dir/compat-build.log" || { say "cannot compile the compat test (see $test_dir/compat-build.log)"; exit 1; }
node --no-experimental-fetch "$test_dir/compat_test.js" || { say "the web build's standard-library stand-ins are wrong"; exit 1; }

# The desktop program's headless run of the same day (a new game from the title, the bot playing):
# the trace the page must match.
cmake --build "$out/native" --target catcafe >"$test_dir/native-build.log" ||
  { say "cannot build the desktop program (see $test_dir/native-build.log)"; exit 1; }
"$out/native/app/catcafe" --headless --autoplay --seed 3 --trace "$test_dir/native-trace.jsonl" \
  --data-dir "$test_dir/native-data" --screenshot "$test_dir/native-end.png" --at 400 2>"$test_dir/native.log" ||
  { say "the desktop run failed (see $test_dir/native.log)"; exit 1; }

# And its title screen, for how bright the page's should be.
"$out/native/app/catcafe" --headless --screenshot "$test_dir/native-title.png" --at 3 \
  --data-dir "$test_dir/native-title-data" 2>>"$test_dir/native.log" ||
  { say "the desktop's title screenshot failed (see $test_dir/native.log)"; exit 1; }

. "$root/tools/web-serve.sh"
serve_site "$out/site" "$test_dir/server.log"

node "$root/web/test/play.mjs" --url "http://127.0.0.1:$port/" --native-trace "$test_dir/native-trace.jsonl" \
  --native-title "$test_dir/native-title.png" --out "$test_dir"
