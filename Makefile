# The two everyday commands: `make play` builds and starts the game (optimised, with debug info),
# `make test` builds the debug build and runs every test. `make install PREFIX=...` installs the game.
JOBS ?= $(shell nproc)
ARGS ?=
PREFIX ?= /usr/local

.PHONY: play test test-asan bench bench-report deps build build-play release install format fuzz fuzz-build kill-test soak \
        web serve-web test-web bench-web flash-check deb test-arm64

deps:
	@bash scripts/install-deps.sh

build: deps
	@cmake --preset dev >/dev/null
	@cmake --build --preset dev -j $(JOBS)

release: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)

build-play: deps
	@cmake --preset play >/dev/null
	@cmake --build --preset play -j $(JOBS)

play: build-play
	./build/play/app/plonkett $(ARGS)

install: build-play
	@cmake --install build/play --prefix "$(PREFIX)" --strip

# Debian packages of the optimised build, checked by lintian: `make deb` for this machine, `make deb
# ARCH=arm64` cross-built. They land in build/deb/ARCH.
ARCH ?=
deb: deps
	@DEB_DEPS=1 $(if $(filter-out $(shell dpkg --print-architecture),$(ARCH)),ARM64_DEPS=1) bash scripts/install-deps.sh
	@ARCH=$(ARCH) JOBS=$(JOBS) bash scripts/deb/build.sh

test: build
	@ctest --preset dev -j $(JOBS)

# The whole suite cross-built for arm64 and run under qemu-user (against the sysroot of `make deb ARCH=arm64`),
# but for the fifty-round replay runs, which take a quarter of an hour a level there; the native and sanitizer
# suites play them, and the shorter replay tests run under qemu too.
test-arm64: deps
	@ARM64_DEPS=1 bash scripts/install-deps.sh
	@cmake --preset arm64 >/dev/null
	@cmake --build --preset arm64 -j $(JOBS)
	@ctest --preset arm64 -j $(JOBS)

test-asan: deps
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)
	@ctest --preset asan -j $(JOBS)

bench: release
	@for b in build/release/bench/bench_*; do [ -x "$$b" ] && "$$b"; done

# Every benchmark, then one table of figures against their same-run references and goals.
bench-report: release
	@python3 scripts/bench-report.py build/release/bench

format:
	@git ls-files '*.h' '*.cpp' | xargs clang-format -i

# Harnesses, each bounded in time. fuzz: every parser for FUZZ_SECONDS each (clang, libFuzzer, ASan, UBSan).
# kill-test: KILLS runs of the real game killed at random moments, the store checked after each.
# soak: SOAK_SECONDS of bot play per level and mode under ASan, resident memory sampled.
FUZZ_SECONDS ?= 60
KILLS ?= 300
SOAK_SECONDS ?= 3600

fuzz-build: deps
	@FUZZ_DEPS=1 bash scripts/install-deps.sh
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS) --target fuzz_targets plonkett

fuzz: fuzz-build
	@bash scripts/fuzz.sh build/fuzz/fuzz $(FUZZ_SECONDS)

kill-test: build
	@python3 scripts/kill-test.py build/dev/app/plonkett $(KILLS)

soak: fuzz-build
	@python3 scripts/soak.py build/fuzz/app/plonkett $(SOAK_SECONDS)

# flash-check: every level played by the bot and every menu transition, FLASH_SECONDS each at 60 fps
# offscreen, checked for flashes, red flashes and moving stripes; prints the worst second of each run.
FLASH_SECONDS ?= 180
FLASH_JOBS ?= 4

flash-check: build-play
	@python3 scripts/flash-check.py build/play/app/plonkett $(FLASH_SECONDS) $(FLASH_JOBS)

# The browser build: `make web` makes the static site in build/web (emscripten and the libraries are
# installed and built on first use, then cached); `make serve-web` serves it on this machine only;
# `make test-web` plays it in headless Chromium with an emulated phone. WEB_PORT picks the port.
WEB_PORT ?= 8080

web: deps
	@JOBS=$(JOBS) bash scripts/web/build.sh

serve-web:
	@test -f build/web/index.html || { echo "No site in build/web: run make web first" >&2; exit 1; }
	@python3 scripts/web/serve.py --port $(WEB_PORT) --bind 127.0.0.1 build/web

test-web:
	@bash scripts/web/test.sh

# The mixer's benchmark on the browser's instruction set, under node (`make bench-report` adds its figures
# once it has been built).
bench-web:
	@bash scripts/web/bench-node.sh
