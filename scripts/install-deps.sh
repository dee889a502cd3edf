#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only those that are missing.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config ccache clang-format
  libsdl2-dev libsdl2-ttf-dev fontconfig fonts-dejavu-core libfontconfig-dev
  libbox2d-dev libsqlite3-dev nlohmann-json3-dev libfmt-dev libicu-dev libstb-dev
  libcurl4-openssl-dev libcpp-httplib-dev libcli11-dev libhwy-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  appstream python3 help2man python3-fonttools fonts-noto-cjk
)
# `make deb` builds with debhelper (and runs lintian, unpacked into a cache by scripts/deb/lintian.sh).
if [ "${DEB_DEPS:-0}" = "1" ]; then
  PACKAGES+=(debhelper dpkg-dev)
fi
# `make deb ARCH=arm64` and `make test-arm64`: the cross compiler and qemu; the arm64 libraries go into a
# sysroot of their own (scripts/deb/sysroot.sh), so no installed package is upgraded.
if [ "${ARM64_DEPS:-0}" = "1" ]; then
  PACKAGES+=(g++-aarch64-linux-gnu qemu-user-static)
fi
# Only `make fuzz` and `make soak` need clang with libFuzzer and its sanitizer runtimes.
if [ "${FUZZ_DEPS:-0}" = "1" ]; then
  PACKAGES+=(clang libclang-rt-14-dev)
fi

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then SUDO="sudo"; else
    echo "error: packages are missing and neither root nor sudo is available: ${missing[*]}" >&2
    exit 1
  fi
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
