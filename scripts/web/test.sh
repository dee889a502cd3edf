#!/usr/bin/env bash
# `make test-web`: plays build/web in headless Chromium as a phone (puppeteer-core from npm, installed
# once into the cache) and writes screenshots to build/web-shots: the game's checks, then the site's
# (loading, errors, compression, install, offline). Ends on the sum of both as "N passed, N failed".
set -euo pipefail
cd "$(dirname "$0")/../.."
CACHE="${PLONKETT_WEB_CACHE:-$HOME/.cache/plonkett-web}"
PUPPETEER_VERSION=24.9.0
[ -f build/web/index.html ] || { echo "No site in build/web: run make web first" >&2; exit 1; }
command -v chromium >/dev/null || bash scripts/web/setup.sh
node_dir="$CACHE/node-puppeteer-$PUPPETEER_VERSION"
if [ ! -f "$node_dir/node_modules/puppeteer-core/package.json" ]; then
  mkdir -p "$node_dir"
  (cd "$node_dir" && npm install --silent --no-audit --no-fund "puppeteer-core@$PUPPETEER_VERSION" >/dev/null)
fi
passed=0 failed=0 status=0
for checks in scripts/web/test-web.js scripts/web/test-site.js; do
  log="$(mktemp)"
  NODE_PATH="$node_dir/node_modules" node "$checks" build/web build/web-shots | tee "$log" || status=1
  counts="$(grep -E '^[0-9]+ passed, [0-9]+ failed$' "$log" | tail -1)"
  rm -f "$log"
  [ -n "$counts" ] || { counts="0 passed, 1 failed"; status=1; }
  passed=$((passed + ${counts%% passed*}))
  failed=$((failed + $(echo "$counts" | sed 's/.*, \([0-9]*\) failed/\1/')))
done
echo "web: all checks"
echo "$passed passed, $failed failed"
exit $status
