#!/usr/bin/env bash
# Installs what the browser build needs from Debian: emscripten, the tools to fetch and unpack source
# packages, Chromium for the browser tests, and a deb-src entry for the mirror apt already uses.
set -euo pipefail

# fonttools cuts the fonts down, brotli and zopfli precompress the site (zopflipng the icons), rsvg-convert
# draws the smaller and the maskable icon.
PACKAGES=(emscripten dpkg-dev icu-devtools chromium python3 tcl gzip python3-fonttools brotli zopfli
          librsvg2-bin)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

SRC_LIST=/etc/apt/sources.list.d/plonkett-web-src.sources
need_update=0
if [ ! -f "$SRC_LIST" ]; then
  # The same mirror, suites and key as the main Debian entry, for source packages only.
  main=/etc/apt/sources.list.d/debian.sources
  if [ -f "$main" ]; then
    awk 'BEGIN{RS=""; ORS="\n\n"} /Types:[^\n]*deb/ && !/deb-src/ {
           gsub(/Types:[^\n]*/, "Types: deb-src"); print }' "$main" > "$SRC_LIST.tmp"
  else
    grep -hE '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' > "${SRC_LIST%.sources}.list"
    : > "$SRC_LIST.tmp"
  fi
  mv "$SRC_LIST.tmp" "$SRC_LIST"
  need_update=1
fi

[ ${#missing[@]} -eq 0 ] && [ $need_update -eq 0 ] && exit 0
if [ "$(id -u)" -ne 0 ]; then
  echo "error: the web build needs root to install: ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
[ ${#missing[@]} -eq 0 ] || apt-get install -y -qq --no-install-recommends "${missing[@]}"
