#!/usr/bin/env bash
# Measures the web page built by tools/web.sh: the size of its files (as stored and gzipped at
# level 9, as a server compresses them) and, in headless Chromium, how soon the café is drawn
# after the tap that opens it (web/test/tap-to-cafe.mjs: a new game's "Open the café" and the
# shop's "Start day", each run in a fresh browser profile). Builds nothing; the pictures of the
# café land in build/web/measure/.
# Options: --runs N (each path's runs, default 5), --sizes (the sizes only, no browser).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
site=$root/build/web/site
out=$root/build/web/measure
runs=5
browser=true
while (($#)); do
  case "$1" in
    --runs) runs=${2:?--runs needs a number}; shift 2 ;;
    --sizes) browser=false; shift ;;
    *) echo "web-measure.sh: unknown option $1 (known: --runs N, --sizes)" >&2; exit 2 ;;
  esac
done
[[ $runs =~ ^[1-9][0-9]*$ ]] || { echo "web-measure.sh: --runs needs a whole number, not '$runs'" >&2; exit 2; }
[ -f "$site/index.html" ] || { echo "web-measure.sh: no page in $site: run tools/web.sh first" >&2; exit 1; }

kib() { echo "$(( ($1 + 512) / 1024 )) KiB"; }
total=0
gzipped=0
while read -r f; do
  size=$(stat -c %s "$site/$f")
  packed=$(gzip -9 -c "$site/$f" | wc -c)
  total=$((total + size))
  gzipped=$((gzipped + packed))
  printf '  %-28s %10s %10s gzipped\n' "$f" "$(kib "$size")" "$(kib "$packed")"
done < <(cd "$site" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
echo "the page's files: $(kib "$total"), $(kib "$gzipped") gzipped"
$browser || exit 0

rm -rf "$out"
mkdir -p "$out"
. "$root/tools/web-serve.sh"
serve_site "$site" "$out/server.log"
node "$root/web/test/tap-to-cafe.mjs" --url "http://127.0.0.1:$port/" --out "$out" --runs "$runs"
