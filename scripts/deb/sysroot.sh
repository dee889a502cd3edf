#!/usr/bin/env bash
# Prints the path of a sysroot for ARCH (arm64): the game's library packages of that architecture and
# everything they depend on, fetched with `apt-get download` and unpacked with `dpkg -x` under a cache,
# with a package database of their own for dpkg-shlibdeps. apt gets its own state for ARCH, so nothing
# installed on this machine changes (installing `:arm64` packages would upgrade the amd64 ones that must
# match their versions, libc6 among them). Made once per package list; later calls only print the path.
set -euo pipefail
ARCH="${1:?architecture}"
PACKAGES=(
  libc6-dev libstdc++-12-dev libgcc-12-dev
  libsdl2-dev libsdl2-ttf-dev libfontconfig-dev libbox2d-dev libsqlite3-dev libfmt-dev libicu-dev libstb-dev
  libcurl4-openssl-dev libcpp-httplib-dev libcli11-dev nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev libhwy-dev
)
key=$(printf '%s\n' "$ARCH" "${PACKAGES[@]}" | sha256sum | cut -c1-12)
# In the tree's build folder: tests run the game as another user, who must be able to read the sysroot.
cache="${PLONKETT_SYSROOT_CACHE:-$(cd "$(dirname "$0")/../.." && pwd)/build/cache/sysroot}"
root="$cache/$ARCH-$key"
if [ -f "$root/.ready" ]; then echo "$root"; exit 0; fi

apt_dir="$cache/apt-$ARCH"
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/debs"
touch "$apt_dir/status"
apt_opts=(-q -o "APT::Architecture=$ARCH" -o "APT::Architectures=$ARCH" -o "Dir::State::Lists=$apt_dir/lists"
          -o "Dir::State::status=$apt_dir/status" -o "Dir::Cache=$apt_dir/cache" -o Debug::NoLocking=1
          -o APT::Sandbox::User=root)
apt-get "${apt_opts[@]}" update >&2
# With an empty package database, what apt would install is the whole closure of the list.
mapfile -t closure < <(apt-get "${apt_opts[@]}" install -s --no-install-recommends "${PACKAGES[@]}" |
                       awk '/^Inst / {print $2 "=" substr($3, 2)}')
(cd "$apt_dir/debs" && apt-get "${apt_opts[@]}" download "${closure[@]}" >&2)

rm -rf "$root.tmp" && mkdir -p "$root.tmp/var/lib/dpkg/info"
db="$root.tmp/var/lib/dpkg"
: > "$db/status"
echo 1 > "$db/info/format"
for spec in "${closure[@]}"; do
  name=${spec%%=*}
  deb=$(compgen -G "$apt_dir/debs/${name}_*.deb" | head -n 1)
  dpkg -x "$deb" "$root.tmp"
  # The package's entry for dpkg-query and dpkg-shlibdeps: its fields, its files (as paths inside the
  # sysroot, where dpkg-shlibdeps finds them) and its shlibs and symbols files.
  # dpkg's database names the files of a Multi-Arch: same package by name and architecture.
  id=$name; [ "$(dpkg-deb -f "$deb" Multi-Arch)" = same ] && id="$name:$ARCH"
  { dpkg-deb -f "$deb"; echo "Status: install ok installed"; echo; } >> "$db/status"
  dpkg-deb -c "$deb" | awk '{print $6}' | sed -e "s|^\./|$root/|" -e 's|/$||' | grep -v "^$root\$" > "$db/info/$id.list"
  ctl=$(mktemp -d)
  dpkg-deb -e "$deb" "$ctl"
  for f in shlibs symbols; do [ -f "$ctl/$f" ] && cp "$ctl/$f" "$db/info/$id.$f"; done
  rm -rf "$ctl"
done
# Absolute links point into this machine's root; inside the sysroot they must stay inside it.
find "$root.tmp" -type l -lname '/*' | while read -r link; do
  target=$(readlink "$link")
  ln -sfn "$(realpath -m --relative-to="$(dirname "$link")" "$root.tmp$target")" "$link"
done
rm -rf "$root" && mv "$root.tmp" "$root"
touch "$root/.ready"
echo "$root"
