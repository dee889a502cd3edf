#!/usr/bin/env bash
# `make web`: the toolchain and libraries (each once, then cached), the game linked for the browser, its
# icons shot by the desktop build, and the static site in build/web: the page, game.js, game.wasm,
# game.data, the manifest, icons and service worker, each with .gz and .br copies. Prints the site's size.
set -euo pipefail
cd "$(dirname "$0")/../.."
JOBS="${JOBS:-4}"
export NODE_PATH=/usr/share/nodejs JOBS
bash scripts/web/setup.sh
mkdir -p build/web-cmake
bash scripts/web/build-deps.sh build/web-cmake/prefixes
# Libraries built afresh sit in new prefixes, which CMake only looks for in a fresh cache.
if ! cmp -s build/web-cmake/prefixes build/web-cmake/prefixes.used 2>/dev/null; then
  rm -f build/web-cmake/CMakeCache.txt
fi
cmake --preset web >/dev/null
cp build/web-cmake/prefixes build/web-cmake/prefixes.used
cmake --build --preset web -j "$JOBS" --target plonkett

# The icons: the desktop build shoots its own "Icon" scene (the same build `make test` makes), and the
# smaller and maskable ones are drawn from that shot.
cmake --preset dev >/dev/null
cmake --build --preset dev -j "$JOBS" --target plonkett_icon
icons=build/web-icons
rm -rf "$icons" && mkdir -p "$icons"
cp build/dev/app/plonkett-icon.png "$icons/icon-512.png"
cp scripts/web/icon.svg scripts/web/icon-maskable.svg "$icons/"
rsvg-convert -w 192 -h 192 "$icons/icon.svg" -o "$icons/icon-192.png"
rsvg-convert "$icons/icon-maskable.svg" -o "$icons/icon-maskable.png"
for png in "$icons"/icon-*.png; do zopflipng -y -m "$png" "$png" >/dev/null; done
python3 scripts/web/make-site.py build/web build/web-cmake/app scripts/web "$icons"
