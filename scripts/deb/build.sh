#!/usr/bin/env bash
# `make deb [ARCH=arm64]`: the Debian packages (plonkett and plonkett-dbgsym) of the optimised build,
# made by dpkg-buildpackage from a copy of the tree in build/deb/ARCH (the tree itself stays clean), then
# checked by lintian. A foreign ARCH cross-builds against the sysroot of scripts/deb/sysroot.sh.
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
native=$(dpkg --print-architecture)
ARCH="${ARCH:-$native}"
JOBS="${JOBS:-4}"
out=build/deb/$ARCH
src=$out/plonkett
rm -rf "$src" "$out"/*.deb "$out"/*.changes "$out"/*.buildinfo
mkdir -p "$src"
# Tracked and new files, as they stand in the work tree (committed or not), without what git ignores.
git ls-files -z --cached --others --exclude-standard |
  while IFS= read -r -d '' f; do [ -e "$f" ] && printf '%s\0' "$f"; done |
  tar --null -T - -cf - | tar -xf - -C "$src"

# debhelper gives the build a HOME of its own: keep the compiler cache everyone shares.
export CCACHE_DIR="${CCACHE_DIR:-$(ccache -k cache_dir 2>/dev/null || echo "$HOME/.cache/ccache")}"
export DEB_BUILD_OPTIONS="parallel=$JOBS nocheck"
args=(-b -us -uc)
if [ "$ARCH" != "$native" ]; then
  toolchain=$root/cmake/Cross-$ARCH.cmake
  [ -f "$toolchain" ] || { echo "make deb: no cross build for ARCH=$ARCH (no $toolchain)" >&2; exit 2; }
  sysroot=$(bash scripts/deb/sysroot.sh "$ARCH")
  triplet=$(dpkg-architecture -a"$ARCH" -qDEB_HOST_MULTIARCH 2>/dev/null)
  # The build dependencies are in the sysroot, which dpkg does not know of: -d skips its check.
  args+=(-a "$ARCH" -d)
  export PLONKETT_CMAKE_ARGS="-DCMAKE_TOOLCHAIN_FILE=$toolchain -DPLONKETT_SYSROOT=$sysroot -DPKG_CONFIG_EXECUTABLE=/usr/bin/pkg-config"
  # dpkg-shlibdeps looks the sysroot's libraries up in the sysroot's own package database.
  export PLONKETT_SHLIBDEPS_ARGS="--admindir=$sysroot/var/lib/dpkg -l$sysroot/lib/$triplet -l$sysroot/usr/lib/$triplet"
fi
(cd "$src" && dpkg-buildpackage "${args[@]}")
ls -l "$out"/*.deb
bash scripts/deb/lintian.sh "$out"/*.deb
