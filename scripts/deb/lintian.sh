#!/usr/bin/env bash
# lintian on the packages given, failing on any error or warning. Debian 12's lintian needs a newer perl
# than an image may have, which apt would upgrade; then lintian and whatever it needs that is not
# installed are fetched with `apt-get download`, unpacked into a cache and run from there.
set -euo pipefail
flags=(--fail-on error,warning --info --display-info)
if command -v lintian >/dev/null 2>&1 && lintian --version >/dev/null 2>&1; then
  exec lintian "${flags[@]}" "$@"
fi
version=$(apt-cache policy lintian | awk '/Candidate:/ {print $2}')
dir="${PLONKETT_LINTIAN_CACHE:-$HOME/.cache/plonkett-lintian}/$version"
if [ ! -f "$dir/ready" ]; then
  rm -rf "$dir" && mkdir -p "$dir/debs" "$dir/root"
  # The packages apt would install afresh; an upgrade of an installed one (perl) is left out.
  mapfile -t pkgs < <(apt-get install -s --no-install-recommends lintian | awk '/^Inst / && $3 !~ /^\[/ {print $2}')
  (cd "$dir/debs" && apt-get download -q -o APT::Sandbox::User=root "${pkgs[@]}" >/dev/null)
  for deb in "$dir"/debs/*.deb; do dpkg -x "$deb" "$dir/root"; done
  touch "$dir/ready"
fi
r=$dir/root
triplet=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
perl=$(perl -e 'printf "%vd", $^V' | cut -d. -f1,2)
export PERL5LIB="$r/usr/share/perl5:$r/usr/lib/$triplet/perl5/$perl${PERL5LIB:+:$PERL5LIB}"
export PATH="$r/usr/bin:$PATH"
export LD_LIBRARY_PATH="$r/usr/lib/$triplet${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}"
exec "$r/usr/bin/lintian" "${flags[@]}" "$@"
