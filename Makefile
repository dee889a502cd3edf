# The two everyday commands: `make play` builds and starts the game, `make test` builds and runs every test.
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: play test test-asan bench bench-report deps build release format

deps:
	@bash scripts/install-deps.sh

build: deps
	@cmake --preset dev >/dev/null
	@cmake --build --preset dev -j $(JOBS)

release: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)

play: build
	./build/dev/app/plonkett $(ARGS)

test: build
	@ctest --preset dev -j $(JOBS)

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
