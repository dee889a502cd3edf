#!/usr/bin/env bash
# `make test-web`: runs the mixer's tests on the browser's instruction set under node, then the check files
# in scripts/web/checks/ against build/web in headless Chromium as a phone (WEB_CHECKS=name,... picks some;
# puppeteer-core from npm, installed once into the cache) and writes screenshots to build/web-shots.
set -euo pipefail
cd "$(dirname "$0")/../.."
CACHE="${PLONKETT_WEB_CACHE:-$HOME/.cache/plonkett-web}"
PUPPETEER_VERSION=24.9.0
[ -f build/web/index.html ] || { echo "No site in build/web: run make web first" >&2; exit 1; }
command -v chromium >/dev/null || bash scripts/web/setup.sh
bash scripts/web/test-node.sh
node_dir="$CACHE/node-puppeteer-$PUPPETEER_VERSION"
if [ ! -f "$node_dir/node_modules/puppeteer-core/package.json" ]; then
  mkdir -p "$node_dir"
  (cd "$node_dir" && npm install --silent --no-audit --no-fund "puppeteer-core@$PUPPETEER_VERSION" >/dev/null)
fi
NODE_PATH="$node_dir/node_modules" node scripts/web/test-web.js build/web build/web-shots
