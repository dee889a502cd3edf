#!/usr/bin/env bash
# Builds the game's libraries for the browser from Debian's source packages with emscripten, each into its
# own prefix under the cache keyed by its Debian version, so a later build (also from a fresh checkout)
# reuses them. Prints nothing for a library already built. Writes the list of prefixes this recipe uses to
# the file named as the first argument ($CACHE/prefixes without one). The list is the caller's own: builds
# from other checkouts, with other recipes, may share the cache at the same time.
set -euo pipefail

CACHE="${PLONKETT_WEB_CACHE:-$HOME/.cache/plonkett-web}"
JOBS="${JOBS:-4}"
HERE="$(cd "$(dirname "$0")" && pwd)"
LIST="${1:-$CACHE/prefixes}"
RECORDS="$(mktemp -d)"
trap 'rm -rf "$RECORDS"' EXIT
export CACHE JOBS HERE RECORDS NODE_PATH=/usr/share/nodejs
mkdir -p "$CACHE/src"

# The Debian version apt would fetch for a source package, without fetching it.
source_version() {
  apt-get source --print-uris "$1" 2>/dev/null | sed -n "s/.*'[^']*\/$1_\([^']*\)\.dsc'.*/\1/p" | head -1 |
    sed 's/%2b/+/g; s/%7e/~/g'
}

# Fetches and unpacks a source package once; prints its directory.
unpack() {
  local pkg="$1" ver="$2" dir="$CACHE/src/$1-$2"
  if [ ! -f "$dir/.unpacked" ]; then
    rm -rf "$dir" && mkdir -p "$dir"
    (cd "$dir" && apt-get source -qq "$pkg=$ver" >/dev/null 2>"$dir.log") || {
      echo "error: apt-get source $pkg=$ver failed (see $dir.log)" >&2; exit 1; }
    touch "$dir/.unpacked"
  fi
  find "$dir" -mindepth 1 -maxdepth 1 -type d | head -1
}

# build_lib PKG FUNCTION [FILE...]: runs FUNCTION SRC PREFIX unless PKG's prefix for this version is
# complete. The files named are ones the recipe reads: a change in them builds afresh too.
build_lib() {
  local pkg="$1" fn="$2" ver prefix src
  shift 2
  ver="$(source_version "$pkg")"
  [ -n "$ver" ] || { echo "error: no source package $pkg (is the deb-src entry there? run scripts/web/setup.sh)" >&2; exit 1; }
  # Keyed by the Debian version and by the recipe, so that a changed recipe builds afresh.
  prefix="$CACHE/$pkg-$ver-$({ declare -f "$fn"; [ $# -eq 0 ] || cat "$@"; } | md5sum | cut -c1-8)"
  echo "$prefix" > "$RECORDS/$pkg.prefix"
  [ -f "$prefix/.built" ] && return 0
  echo "web deps: building $pkg $ver"
  src="$(unpack "$pkg" "$ver")"
  rm -rf "$prefix" "$src/.wb" && mkdir -p "$prefix"
  local start=$SECONDS
  local rc=0
  # A process of its own, so that the recipe stops at its first failing command.
  bash -euo pipefail -c "$(declare -f); cd \"\$1\"; \"\$3\" \"\$1\" \"\$2\"" _ "$src" "$prefix" "$fn" \
    > "$prefix.log" 2>&1 || rc=$?
  if [ $rc -ne 0 ]; then
    tail -30 "$prefix.log" >&2; echo "error: building $pkg failed (log: $prefix.log)" >&2; exit 1
  fi
  touch "$prefix/.built"
  echo "web deps: $pkg built in $((SECONDS - start)) s"
}

# The prefixes built so far, for CMake to find one library's dependencies in.
prefix_list() { cat "$RECORDS"/*.prefix 2>/dev/null | paste -sd';'; }

cmake_lib() { # SRC PREFIX [cmake options...] (a later -DCMAKE_BUILD_TYPE wins)
  local src="$1" prefix="$2"; shift 2
  emcmake cmake -S "$src" -B "$src/.wb" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_FIND_ROOT_PATH="$(prefix_list)" \
    -DCMAKE_PREFIX_PATH="$(prefix_list)" "$@"
  cmake --build "$src/.wb" -j "$JOBS"
  cmake --install "$src/.wb"
}

# Built for size where the browser build's frame does not wait on them: SDL draws through WebGL, and
# FreeType and SDL2_ttf run only when the glyph atlas fills. Box2D, on every frame, stays optimised for speed.
build_sdl2() {
  cmake_lib "$1" "$2" -DCMAKE_BUILD_TYPE=MinSizeRel -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF
}
build_freetype() {
  cmake_lib "$1" "$2" -DCMAKE_BUILD_TYPE=MinSizeRel -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
    -DFT_DISABLE_BROTLI=ON
}
build_ttf() {
  # Pinned: emscripten's sysroot carries an SDL2 package file of its own that points at its ports.
  cmake_lib "$1" "$2" -DCMAKE_BUILD_TYPE=MinSizeRel -DSDL2_DIR="$(cat "$RECORDS/libsdl2.prefix")/lib/cmake/SDL2" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
    -DCMAKE_POSITION_INDEPENDENT_CODE=OFF
}
build_box2d() { cmake_lib "$1" "$2" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF; }
build_fmt() { cmake_lib "$1" "$2" -DFMT_TEST=OFF -DFMT_DOC=OFF; }
build_json() { cmake_lib "$1" "$2" -DJSON_BuildTests=OFF; }
build_cli11() { cmake_lib "$1" "$2" -DCLI11_BUILD_TESTS=OFF -DCLI11_BUILD_EXAMPLES=OFF -DCLI11_BUILD_DOCS=OFF; }
# Highway for WebAssembly SIMD128, as the game is compiled (cmake/WebToolchain.cmake); the mixer only needs
# its headers and package file there, where dispatch is static.
build_hwy() {
  cmake_lib "$1" "$2" -DCMAKE_CXX_FLAGS=-msimd128 -DHWY_ENABLE_TESTS=OFF -DHWY_ENABLE_EXAMPLES=OFF \
    -DHWY_ENABLE_CONTRIB=OFF -DBUILD_TESTING=OFF
}
# GoogleTest, for the mixer's tests run under node (scripts/web/test-node.sh); the browser has no threads.
build_gtest() {
  cmake_lib "$1" "$2" -DCMAKE_CXX_FLAGS=-fexceptions -DBUILD_GMOCK=OFF -Dgtest_disable_pthreads=ON
}

# stb: the headers, and the implementations the engine links (Debian builds them into libstb too).
build_stb() {
  local src="$1" prefix="$2"
  mkdir -p "$prefix/include/stb" "$prefix/lib" .wb
  cp ./*.h "$prefix/include/stb/"
  [ -f stb_vorbis.c ] && cp stb_vorbis.c "$prefix/include/stb/stb_vorbis.h"
  printf '#define STB_IMAGE_IMPLEMENTATION\n#include "stb_image.h"\n#define STB_IMAGE_WRITE_IMPLEMENTATION\n#include "stb_image_write.h"\n' > .wb/stb_impl.c
  emcc -O2 -I. -c .wb/stb_impl.c -o .wb/stb_impl.o
  emcc -O2 -I. -x c -c "$prefix/include/stb/stb_vorbis.h" -o .wb/stb_vorbis.o
  emar rcs "$prefix/lib/libstb.a" .wb/stb_impl.o .wb/stb_vorbis.o
}

# SQLite: the amalgamation made by its own makefile, compiled as one file without threads.
build_sqlite() {
  local src="$1" prefix="$2"
  mkdir -p .wb && cd .wb
  "$src/configure" --disable-tcl >/dev/null
  make sqlite3.c sqlite3.h
  # One page holds the store alone: exclusive locking keeps WAL's index in memory instead of shared memory.
  # For size, without what the store never asks for: JSON functions, deprecated calls, shared cache.
  emcc -Os -DSQLITE_THREADSAFE=0 -DSQLITE_DEFAULT_LOCKING_MODE=1 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0 \
    -DSQLITE_OMIT_JSON -DSQLITE_OMIT_DEPRECATED -DSQLITE_OMIT_SHARED_CACHE -DSQLITE_OMIT_PROGRESS_CALLBACK \
    -c sqlite3.c -o sqlite3.o
  mkdir -p "$prefix/lib" "$prefix/include"
  emar rcs "$prefix/lib/libsqlite3.a" sqlite3.o
  cp sqlite3.h "$src/src/sqlite3ext.h" "$prefix/include/" 2>/dev/null || cp sqlite3.h "$prefix/include/"
}

# ICU: its configure does not know the emscripten host, so it is built as a 32-bit Linux target with emcc,
# using Debian's native ICU tools of the same version; the data are trimmed to what the game's cultures use.
build_icu() {
  local src="$1/source" prefix="$2"
  local host="$1/.wb/host" out="$1/.wb/target"
  mkdir -p "$host/config" "$host/bin" "$out"
  printf 'CROSS_ICU_VERSION=%s\nTOOLEXEEXT=\nTOOLBINDIR=/usr/bin\nTOOLLIBDIR=/usr/lib\nINVOKE=\nPKGDATA_INVOKE=\n' \
    "$(icuinfo 2>/dev/null | sed -n 's/.*"version">\([0-9.]*\)<.*/\1/p' | head -1)" > "$host/config/icucross.mk"
  : > "$host/config/icucross.inc"
  cd "$out"
  # For size: the game asks ICU for a date, a percent sign and title case now and then, never per frame.
  CFLAGS="-Os" CXXFLAGS="-Os" emconfigure "$src/configure" --host=i686-pc-linux-gnu --with-cross-build="$host" \
    --enable-static --disable-shared --disable-tools --disable-extras --disable-tests --disable-samples \
    --disable-icuio --disable-layoutex --with-data-packaging=static >/dev/null
  mkdir -p lib bin
  make -j "$JOBS" -C stubdata
  make -j "$JOBS" -C common
  make -j "$JOBS" -C i18n
  mkdir -p "$prefix/lib" "$prefix/include/unicode"
  cp lib/libicuuc.a lib/libicui18n.a "$prefix/lib/"
  cp "$src"/common/unicode/*.h "$src"/i18n/unicode/*.h "$prefix/include/unicode/"
  # The trimmed data: everything but collation, transliteration, dictionaries and other cultures' texts.
  local dat="$src/data/in/icudt72l.dat" name
  name="$(basename "$dat" .dat)"
  icupkg -l "$dat" | python3 "$HERE/icu-drop.py" > drop.txt
  # Word breaking for the scripts whose dictionaries are left out is not needed by these cultures.
  icupkg --ignore-deps -r drop.txt "$dat" "$name.dat" 2>/dev/null
  genccode "$name.dat"
  # The library looks for the data under the name without the byte-order letter.
  emcc -O2 -I"$src/common" "-D${name}_dat=${name%l}_dat" -c "${name}_dat.c" -o icudata.o
  emar rcs "$prefix/lib/libicudata.a" icudata.o
  cp "$name.dat" "$prefix/lib/"
}

# Independent chains build side by side; each configure step is one process, the compiles share $JOBS.
pids=()
{ build_lib libsdl2 build_sdl2 && build_lib freetype build_freetype && build_lib libsdl2-ttf build_ttf; } & pids+=($!)
{ build_lib box2d build_box2d && build_lib fmtlib build_fmt && build_lib nlohmann-json3 build_json &&
  build_lib cli11 build_cli11; } & pids+=($!)
{ build_lib sqlite3 build_sqlite && build_lib libstb build_stb; } & pids+=($!)
build_lib icu build_icu "$HERE/icu-drop.py" & pids+=($!)
{ build_lib highway build_hwy && build_lib googletest build_gtest; } & pids+=($!)
failed=0
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
[ $failed -eq 0 ] || exit 1
prefix_list | tr ';' '\n' > "$LIST.tmp" && mv "$LIST.tmp" "$LIST"
