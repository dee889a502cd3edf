#!/usr/bin/env bash
# `make web`: the toolchain and libraries (each once, then cached), the game linked for the browser, and
# the static site in build/web: index.html, game.js, game.wasm, game.data. Prints the site's size.
set -euo pipefail
cd "$(dirname "$0")/../.."
JOBS="${JOBS:-4}"
export NODE_PATH=/usr/share/nodejs JOBS
bash scripts/web/setup.sh
bash scripts/web/build-deps.sh
# Libraries built afresh sit in new prefixes, which CMake only looks for in a fresh cache.
CACHE="${PLONKETT_WEB_CACHE:-$HOME/.cache/plonkett-web}"
if ! cmp -s "$CACHE/prefixes" build/web-cmake/prefixes.used 2>/dev/null; then
  rm -f build/web-cmake/CMakeCache.txt
fi
cmake --preset web >/dev/null
cp "$CACHE/prefixes" build/web-cmake/prefixes.used
cmake --build --preset web -j "$JOBS" --target plonkett
site=build/web
rm -rf "$site" && mkdir -p "$site"
cp build/web-cmake/app/game.js build/web-cmake/app/game.wasm build/web-cmake/app/game.data "$site/"
cp scripts/web/index.html "$site/"
total=0
for f in "$site"/*; do total=$((total + $(gzip -9c "$f" | wc -c))); done
printf 'web: %s (%s KiB, %s KiB gzipped)\n' "$site" "$(du -sk "$site" | cut -f1)" "$((total / 1024))"
