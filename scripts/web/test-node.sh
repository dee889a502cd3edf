#!/usr/bin/env bash
# The mixer's tests on the browser build's instruction set (WebAssembly SIMD128), built with emscripten and
# run under node: `make test-web` runs them before playing the site. The libraries come from the web cache.
set -euo pipefail
cd "$(dirname "$0")/../.."
export NODE_PATH=/usr/share/nodejs
out=build/web-tests
mkdir -p "$out"
bash scripts/web/build-deps.sh "$out/prefixes"
hwy="$(grep '/highway-' "$out/prefixes")"
gtest="$(grep '/googletest-' "$out/prefixes")"
# Synchronous compilation: this emscripten fetches the module in a way current node refuses.
em++ -std=c++20 -O2 -msimd128 -fexceptions -I. -Itests -isystem "$hwy/include" -isystem "$gtest/include" \
  -s ENVIRONMENT=node -s WASM_ASYNC_COMPILATION=0 -s ALLOW_MEMORY_GROWTH=1 \
  engine/audio/MixerCore.cpp engine/audio/WideResampler.cpp tests/engine/audio/MixerCoreTest.cpp \
  tests/engine/audio/WideResamplerTest.cpp "$gtest/lib/libgtest_main.a" "$gtest/lib/libgtest.a" "$hwy/lib/libhwy.a" \
  -o "$out/mixer-tests.js"
node "$out/mixer-tests.js" --gtest_brief=1
