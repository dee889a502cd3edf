#!/usr/bin/env bash
# `make bench-web`: the mixer's benchmark built for the browser's instruction set (WebAssembly SIMD128,
# as the game is) and run under node; prints its JSON lines. The libraries come from the web cache. Compiled
# synchronously: this emscripten fetches the module in a way current node refuses.
set -euo pipefail
cd "$(dirname "$0")/../.."
export NODE_PATH=/usr/share/nodejs
bash scripts/web/setup.sh
out=build/web-bench
mkdir -p "$out"
bash scripts/web/build-deps.sh "$out/prefixes"
hwy="$(grep '/highway-' "$out/prefixes")"
em++ -std=c++20 -O3 -msimd128 -DNDEBUG -I. -Ibench -isystem "$hwy/include" -s ENVIRONMENT=node \
  -s WASM_ASYNC_COMPILATION=0 \
  engine/audio/MixerCore.cpp engine/audio/WideResampler.cpp bench/web/mixer_node.cpp -o "$out/mixer-bench.js"
node "$out/mixer-bench.js"
