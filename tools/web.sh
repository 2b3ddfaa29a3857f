#!/usr/bin/env bash
# Builds Cat Café for the web into build/web/site/: index.html, the game's .js and .wasm, its data
# file (tables, layouts, fonts and the art atlas), a manifest, icons and a service
# worker. Works offline from Debian's packages:
#   1. installs emscripten and the native build's packages when missing (as root or with sudo);
#   2. fetches the sources of SDL2, SDL2_ttf, FreeType, zlib and libpng from Debian's source
#      packages through a private apt state under build/web/deps (the machine's own apt
#      configuration is read, never changed), and compiles them with emcc once: they are cached;
#   3. builds the native program's libraries in build/web/native, which draws the art atlas (the
#      browser gets the pictures, not cairo), and the page's icons;
#   4. compiles the game with em++ (CMake project cmake/web) and lays out the page.
# A rebuild after a source change is a compile of what changed and a link; a build with no change
# compiles nothing and lays out the same files, byte for byte (so the same service-worker version,
# and an installed phone downloads nothing again).
# Options: --jobs N (default: the machine's cores), --debug (unoptimised, with assertions).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=$root/build/web
deps=$out/deps
jobs=$(nproc)
config=Release
while (($#)); do
  case "$1" in
    --jobs) jobs=${2:?--jobs needs a number}; shift 2 ;;
    --debug) config=Debug; shift ;;
    *) echo "web.sh: unknown option $1 (known: --jobs N, --debug)" >&2; exit 2 ;;
  esac
done
[[ $jobs =~ ^[1-9][0-9]*$ ]] || { echo "web.sh: --jobs needs a whole number, not '$jobs'" >&2; exit 2; }

say() { echo "web.sh: $*" >&2; }
started=$(date +%s)

# 1. Tools. emscripten 3.1.6 from Debian runs on the system's node and clang; dpkg-dev unpacks
# source packages.
tools/install-deps.sh
need=()
for p in emscripten dpkg-dev binaryen; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || need+=("$p")
done
if ((${#need[@]})); then
  sudo_cmd=""
  [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq "${need[@]}"
fi
# Debian's node finds Debian's acorn (which emcc's optimiser needs) only through NODE_PATH.
export NODE_PATH=/usr/share/nodejs
# emcc keeps a cache of its system libraries (libc, libc++...); a private one under build/web, so a
# root-owned system cache is never written and every build starts from the same place.
export EM_CACHE=$deps/emcache
if [ ! -d "$EM_CACHE" ]; then
  mkdir -p "$EM_CACHE"
  cp -a /usr/share/emscripten/cache/. "$EM_CACHE/"
fi

# 2. Library sources from Debian. A private apt state: the machine's sources with deb-src in place
# of deb, its own lists and cache, so `apt-get source` works without touching /etc/apt.
apt_dir=$deps/apt
apt_opts=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
  -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache" -o "Debug::NoLocking=1")
src_dir=$deps/src
mkdir -p "$src_dir"
packages=(libsdl2 libsdl2-ttf freetype zlib libpng1.6)

apt_state_ready=false
prepare_apt_state() {
  $apt_state_ready && return
  mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
  : >"$apt_dir/sources.list"
  local f
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -e "$f" ] || continue
    sed -E 's/^Types:.*$/Types: deb-src/' "$f" >"$apt_dir/sources.list.d/$(basename "$f")"
  done
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -e "$f" ] || continue
    sed -nE 's/^deb[[:space:]]+/deb-src /p' "$f" >>"$apt_dir/sources.list"
  done
  say "reading the source package lists"
  apt-get "${apt_opts[@]}" update -qq
  apt_state_ready=true
}

# The unpacked source folder of a package (any version), or nothing.
source_folder() {
  local name=$1 d
  for d in "$src_dir/$name"-[0-9]*/; do
    [ -d "$d" ] && { echo "${d%/}"; return; }
  done
}

fetch_source() {
  local name=$1
  [ -n "$(source_folder "$name")" ] && return
  prepare_apt_state
  # Newest version first; where a security update's source is not on the mirror, the release's
  # own version is the next one tried.
  local versions version
  versions=$(apt-cache "${apt_opts[@]}" showsrc "$name" | sed -n 's/^Version: //p' | sort -u |
    sort -r -V)
  for version in $versions; do
    say "fetching the source of $name $version"
    if (cd "$src_dir" && apt-get "${apt_opts[@]}" source -qq "$name=$version" >"$src_dir/$name.log" 2>&1); then
      [ -n "$(source_folder "$name")" ] && return
    fi
  done
  say "cannot fetch the source of $name (see $src_dir/$name.log)"
  exit 1
}
for p in "${packages[@]}"; do fetch_source "$p"; done

# Copies files into a folder, each only when its contents differ, so a header that did not change
# keeps its time and the game's build sees nothing to compile again.
put() {
  local target=${*: -1} f
  for f in "${@:1:$#-1}"; do install -C -m 644 "$f" "$target/$(basename "$f")"; done
}
# The same for a whole tree of files.
put_tree() {
  local from=$1 target=$2 f
  (cd "$from" && find . -type f) | while read -r f; do install -C -D -m 644 "$from/$f" "$target/$f"; done
}

# Compiles the named C files of one library with emcc, in parallel, into prefix/lib/lib<NAME>.a.
# Cached: rebuilt only when its sources' version or the flags change.
prefix=$deps/prefix
mkdir -p "$prefix/include/SDL2" "$prefix/lib"
lib_cflags=(-O2 -fno-exceptions)
build_lib() {
  local name=$1 dir=$2
  shift 2
  local flags=() files=()
  while (($#)) && [ "$1" != "--" ]; do flags+=("$1"); shift; done
  shift
  files=("$@")
  local stamp="$prefix/lib/lib$name.stamp"
  local key
  key=$(printf '%s\n' "$dir" "${lib_cflags[@]}" "${flags[@]}" "${files[@]}" "$(emcc --version 2>/dev/null | sed -n 1p)" | sha1sum)
  if [ -f "$prefix/lib/lib$name.a" ] && [ "$(cat "$stamp" 2>/dev/null)" = "$key" ]; then return; fi
  say "compiling $name (${#files[@]} files)"
  local obj=$deps/obj/$name
  rm -rf "$obj"
  mkdir -p "$obj"
  printf '%s\n' "${files[@]}" | (cd "$dir" && xargs -P "$jobs" -I{} sh -c \
    'f=$1; shift; o="$0/$(echo "$f" | tr / _).o"; emcc "$@" -c "$f" -o "$o" 2>>"$0.log" || { echo "web.sh: cannot compile $f (see $0.log)" >&2; exit 255; }' \
    "$obj" {} "${lib_cflags[@]}" "${flags[@]}")
  rm -f "$prefix/lib/lib$name.a"
  emar rcs "$prefix/lib/lib$name.a" "$obj"/*.o
  echo "$key" >"$stamp"
}

# SDL2: its own emscripten configuration, no threads, WebGL (OpenGL ES 2) and software renderers;
# also the offscreen video driver, for the page's headless runs (as the desktop's --headless).
sdl=$(source_folder libsdl2)
# (Its SDL_config.h is the emscripten one, so the generic one is left out.)
sdl_headers=()
for h in "$sdl"/include/*.h; do [ "$(basename "$h")" = SDL_config.h ] || sdl_headers+=("$h"); done
put "${sdl_headers[@]}" "$prefix/include/SDL2"
install -C -m 644 "$sdl/include/SDL_config_emscripten.h" "$prefix/include/SDL2/SDL_config.h"
sdl_files=$(cd "$sdl" && ls src/*.c src/atomic/*.c src/audio/*.c src/audio/emscripten/*.c src/audio/disk/*.c \
  src/audio/dummy/*.c src/cpuinfo/*.c src/dynapi/*.c src/events/*.c src/file/*.c src/filesystem/emscripten/*.c \
  src/haptic/*.c src/haptic/dummy/*.c src/joystick/*.c src/joystick/emscripten/*.c src/joystick/virtual/*.c \
  src/libm/*.c src/loadso/dlopen/*.c src/locale/*.c src/locale/emscripten/*.c src/misc/*.c \
  src/misc/emscripten/*.c src/power/*.c src/power/emscripten/*.c src/render/*.c src/render/software/*.c \
  src/render/opengles2/*.c src/sensor/*.c src/sensor/dummy/*.c src/stdlib/*.c src/thread/*.c \
  src/thread/generic/*.c src/timer/*.c src/timer/unix/*.c src/video/*.c src/video/yuv2rgb/*.c \
  src/video/emscripten/*.c src/video/offscreen/*.c)
# shellcheck disable=SC2086
build_lib SDL2 "$sdl" -I"$prefix/include/SDL2" -Isrc -DUSING_GENERATED_CONFIG_H -DSDL_VIDEO_DRIVER_OFFSCREEN=1 \
  -- $sdl_files

# zlib and libpng, for the PNG files of the art (and the screenshot writer).
zlib=$(source_folder zlib)
put "$zlib/zlib.h" "$zlib/zconf.h" "$prefix/include"
build_lib z "$zlib" -DHAVE_UNISTD_H -DHAVE_STDARG_H -- adler32.c compress.c crc32.c deflate.c gzclose.c \
  gzlib.c gzread.c gzwrite.c infback.c inffast.c inflate.c inftrees.c trees.c uncompr.c zutil.c
png=$(source_folder libpng1.6)
install -C -m 644 "$png/scripts/pnglibconf.h.prebuilt" "$prefix/include/pnglibconf.h"
put "$png/png.h" "$png/pngconf.h" "$prefix/include"
build_lib png "$png" -I"$prefix/include" -DPNG_ARM_NEON_OPT=0 -DPNG_INTEL_SSE_OPT=0 -- png.c pngerror.c \
  pngget.c pngmem.c pngpread.c pngread.c pngrio.c pngrtran.c pngrutil.c pngset.c pngtrans.c pngwio.c \
  pngwrite.c pngwtran.c pngwutil.c

# FreeType with only what Quicksand (TrueType outlines) needs: the TrueType driver, its tables,
# the anti-aliased rasteriser, the auto-hinter and the stroker SDL_ttf's outlines use; compressed
# fonts through the zlib above.
ft=$(source_folder freetype)
mkdir -p "$deps/ftconfig"
cat >"$deps/ftconfig/web-ftmodule.h.new" <<'EOF'
FT_USE_MODULE( FT_Module_Class, autofit_module_class )
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Module_Class, psnames_module_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
EOF
install -C -m 644 "$deps/ftconfig/web-ftmodule.h.new" "$deps/ftconfig/web-ftmodule.h"
rm "$deps/ftconfig/web-ftmodule.h.new"
put_tree "$ft/include" "$prefix/include/freetype2"
ft_flags=(-I"$deps/ftconfig" -Iinclude -I"$prefix/include" -DFT2_BUILD_LIBRARY -DFT_CONFIG_OPTION_SYSTEM_ZLIB
  '-DFT_CONFIG_MODULES_H=<web-ftmodule.h>')
build_lib freetype "$ft" "${ft_flags[@]}" -- src/base/ftsystem.c src/base/ftinit.c src/base/ftdebug.c \
  src/base/ftbase.c src/base/ftbbox.c src/base/ftbitmap.c src/base/ftglyph.c src/base/ftstroke.c \
  src/base/ftsynth.c src/base/ftmm.c src/truetype/truetype.c src/sfnt/sfnt.c src/smooth/smooth.c \
  src/autofit/autofit.c src/psnames/psnames.c src/gzip/ftgzip.c

# SDL2_ttf, without HarfBuzz: the game's text is Latin, laid out left to right.
ttf=$(source_folder libsdl2-ttf)
put "$ttf/SDL_ttf.h" "$prefix/include/SDL2"
build_lib SDL2_ttf "$ttf" -I"$prefix/include/SDL2" -I"$prefix/include/freetype2" -DTTF_USE_HARFBUZZ=0 -- SDL_ttf.c

# nlohmann-json is headers only: Debian's copy (from the native build's packages) is the one the
# desktop build uses; copied, since the system's include folder holds glibc's headers too.
put_tree /usr/include/nlohmann "$prefix/include/nlohmann"
say "libraries ready in $prefix/lib"

# 3. The art atlas, drawn natively by the game's own build (the desktop's very files: the browser
# gets the pictures, not cairo), and the page's icons.
native=$out/native
art=$out/art
icons=$out/icons
# (A folder configured for another tool, as an older build's art exporter, is configured again.)
if [ ! -f "$native/build.ninja" ] || ! grep -q "^CMAKE_PROJECT_INCLUDE:.*/cmake/web/IconTool.cmake$" "$native/CMakeCache.txt"; then
  say "configuring the native build that draws the art"
  cmake -S "$root" -B "$native" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCATCAFE_TESTS=OFF -DCATCAFE_BENCH=OFF \
    -DCMAKE_PROJECT_INCLUDE="$root/cmake/web/IconTool.cmake" >"$out/native-configure.log" ||
    { say "cannot configure $native (see $out/native-configure.log)"; exit 1; }
fi
cmake --build "$native" --target catcafe_art_atlas catcafe-web-icons -- -j "$jobs" >"$out/native-build.log" ||
  { say "cannot draw the art atlas or build the icon tool (see $out/native-build.log)"; exit 1; }
# The page gets the atlas's index and the files it names, and nothing else: the native build's
# folder keeps the files an atlas drawn earlier had and this one no longer names. (Copied only
# when changed, so a build with no change packs the same data file.)
mkdir -p "$art"
atlas_files=$( (echo atlas.txt; tail -n +2 "$native/art/atlas.txt" | cut -f2) | LC_ALL=C sort -u)
for f in $atlas_files; do
  [[ $f =~ ^[a-z0-9][a-z0-9.-]*$ ]] || { say "the art atlas names a file '$f' that is not a plain name"; exit 1; }
  install -C -m 644 "$native/art/$f" "$art/$f"
done
for f in "$art"/*; do
  grep -qxF "$(basename "$f")" <<<"$atlas_files" || rm -f "$f"
done
# Drawn again only when the icon tool (that is, the icon's drawing) changed.
if [ ! -f "$icons/icon-maskable-512.png" ] || [ "$native/catcafe-web-icons" -nt "$icons/icon-maskable-512.png" ]; then
  say "drawing the icons"
  "$native/catcafe-web-icons" "$icons"
fi

# 4. The game, compiled by em++.
game=$out/game
# A change between --debug and the optimised build, or of the folders it reads, starts the folder
# afresh.
configured="$config $art $native/generated"
[ "$(cat "$game/configured" 2>/dev/null)" = "$configured" ] || rm -rf "$game"
if [ ! -f "$game/build.ninja" ]; then
  say "configuring the web build"
  emcmake cmake -S "$root/cmake/web" -B "$game" -G Ninja -DCMAKE_BUILD_TYPE="$config" \
    -DWEB_DEPS="$prefix" -DWEB_ART="$art" -DWEB_GENERATED="$native/generated" >"$out/game-configure.log" 2>&1 ||
    { say "cannot configure $game (see $out/game-configure.log)"; exit 1; }
  echo "$configured" >"$game/configured"
fi
say "compiling the game"
cmake --build "$game" -- -j "$jobs" >"$out/game-build.log" 2>&1 ||
  { grep -m 20 -E "error|undefined" "$out/game-build.log" >&2; say "cannot build the game (see $out/game-build.log)"; exit 1; }

# 5. The page: our own index.html, the game's three files, the manifest, the icons and the service
# worker, which names this build's files and their version (a hash of them) so that a phone keeps
# exactly this build for offline play and swaps it whole for the next.
site=$out/site
rm -rf "$site"
mkdir -p "$site/icons"
cp "$root/web/index.html" "$root/web/manifest.webmanifest" "$site/"
cp "$game/catcafe.wasm" "$game/catcafe.data" "$site/"
# The data file's loader names it by a random id (file_packager's, for a cache the page does not
# use): the data file's own hash instead, so the same data gives the same catcafe.js.
data_id=$(sha256sum "$game/catcafe.data" | cut -c1-32)
sed -E "s/\"package_uuid\":\"[^\"]*\"/\"package_uuid\":\"$data_id\"/" "$game/catcafe.js" >"$site/catcafe.js"
grep -q "\"package_uuid\":\"$data_id\"" "$site/catcafe.js" || { say "catcafe.js names its data file differently now"; exit 1; }
cp "$icons"/icon-{32,180,192,512,maskable-512}.png "$site/icons/"
files=$(cd "$site" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
version=$(cd "$site" && sha256sum $files | sha256sum | cut -c1-16)
list=$(printf '%s\n' $files | sed "s/.*/'&'/" | paste -sd, -)
sed -e "s/@VERSION@/$version/" -e "s|@FILES@|$list|" "$root/web/sw.js" >"$site/sw.js"

total=0
gzipped=0
for f in $files sw.js; do
  total=$((total + $(stat -c %s "$site/$f")))
  gzipped=$((gzipped + $(gzip -9 -c "$site/$f" | wc -c)))
done
say "built $site (version $version) in $(( $(date +%s) - started )) s: $(( total / 1024 )) KiB, $(( gzipped / 1024 )) KiB gzipped"
for f in catcafe.wasm catcafe.js catcafe.data; do
  say "  $f: $(( $(stat -c %s "$site/$f") / 1024 )) KiB, $(( $(gzip -9 -c "$site/$f" | wc -c) / 1024 )) KiB gzipped"
done
