# Entry points for building, playing and testing the game. CI runs `make test`
# (through .ci/run) on a bare Debian 12 machine, so every target first makes
# sure the packages it needs are installed.
#
#   make build          configure and build build/ (RelWithDebInfo)
#   make play ARGS=...  build, then run the game with ARGS
#   make test           tests of build/, then of a sanitized build in build-asan/
#   make bench          benchmarks from a Release build in build-release/
#   make install        installs a stripped Release build of the game alone
#                       (PREFIX, default /usr/local; DESTDIR=)
#   make fuzz           libFuzzer targets built with clang in build-fuzz/, a
#                       minute each on a corpus from the real content
#                       (FUZZ_SECONDS=3600 for a long run)
#   make soak           long runs (tools/soak.sh, a list of steps): the
#                       soft-lock search at length (RUNS=..., default 1000),
#                       under the sanitizers a big seeded monkey and a real
#                       kill before every save write, and under
#                       ThreadSanitizer (build-tsan/) the unit tests and a
#                       walkthrough (SOAK_STEPS=... picks)
#   make web            the browser build in build-web/ (page, script, wasm,
#                       content packages), and the same game for node in
#                       build-wasm/node/ (tools/web/build.sh)
#   make test-web       every script run of tests/scripts/ on the node build,
#                       checked against the native program (tools/web/runs.sh)
#   make serve-web      serves build-web/ on this machine and prints its
#                       address (PORT=8080; tools/web/serve.py)
#   make test-browser   the browser build played in Debian's headless Chromium
#                       at a phone's viewport (tests/web/browser/play.js;
#                       MEASURE=1 also times the title and the later content
#                       package and prints the sizes)
#   make deps           install missing Debian packages (quiet when none are)
#   make clean          remove the build directories

SHELL := bash
MAKEFLAGS += --no-print-directory
JOBS ?= $(shell nproc 2>/dev/null || echo 4)
ARGS ?=
FUZZ_SECONDS ?= 60

.DEFAULT_GOAL := build
.PHONY: deps build play test bench fuzz soak clean web test-web serve-web test-browser

deps:
	@bash tools/install_deps.sh

build: deps
	cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DESCAPE_TESTS=ON -DESCAPE_BENCH=ON
	cmake --build build --parallel $(JOBS)

play: build
	./build/escape $(ARGS)

# Both test runs happen even if the first fails; the target fails if either does.
test: build
	@failed=""; \
	ctest --test-dir build --output-on-failure --no-tests=error -j $(JOBS) || failed="build"; \
	if cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DESCAPE_SANITIZE=ON -DESCAPE_TESTS=ON -DESCAPE_BENCH=ON && \
	   cmake --build build-asan --parallel $(JOBS); then \
	  ctest --test-dir build-asan --output-on-failure --no-tests=error -j $(JOBS) || failed="$$failed build-asan"; \
	else \
	  failed="$$failed build-asan(build)"; \
	fi; \
	if [[ -n $$failed ]]; then echo "make test: FAILED in:$$failed" >&2; exit 1; fi; \
	echo "make test: all tests passed (build, build-asan)"

# The benchmarks need a few packages that the tests do not (a display server
# for the window figures, GNU time, bc).
bench:
	@bash tools/install_deps.sh xvfb xauth time bc libx11-dev
	cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DESCAPE_BENCH=ON
	cmake --build build-release --parallel $(JOBS) --target escape escape_bench bare_window content icon
	@cmake --build build-release --parallel $(JOBS) --target x_tap >/dev/null 2>&1 || \
	  echo "x_tap not built (no X11 headers): the room figures in a window are skipped"
	./build-release/escape_bench
	bash bench/run_bench.sh build-release

# clang as Debian ships it, with its libFuzzer runtime.
fuzz:
	@bash tools/install_deps.sh clang libclang-rt-dev
	CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DESCAPE_FUZZ=ON
	cmake --build build-fuzz --parallel $(JOBS) --target fuzz_targets
	FUZZ_SECONDS=$(FUZZ_SECONDS) bash tools/fuzz.sh

# Each step of tools/soak.sh prints what it tried; RUNS is the soft-lock
# search's count of random plays from checkpoints of the solution.
RUNS ?= 1000
soak: build
	cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DESCAPE_SANITIZE=ON -DESCAPE_TESTS=ON
	cmake --build build-asan --parallel $(JOBS)
	cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DESCAPE_TSAN=ON -DESCAPE_TESTS=ON
	cmake --build build-tsan --parallel $(JOBS)
	RUNS=$(RUNS) SOAK_JOBS=$(JOBS) bash tools/soak.sh

# The game alone: neither GoogleTest nor Google Benchmark is needed.
PREFIX ?= /usr/local
install:
	@bash tools/install_deps.sh --game
	cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DESCAPE_TESTS=OFF -DESCAPE_BENCH=OFF
	cmake --build build-release --parallel $(JOBS) --target escape content icon
	DESTDIR=$(DESTDIR) cmake --install build-release --prefix $(PREFIX) --strip

# Debian's emscripten and the libraries built from Debian's sources (cached
# outside the tree); the content is cooked by the native build first.
web: build
	JOBS=$(JOBS) bash tools/web/build.sh

test-web: web
	JOBS=$(JOBS) bash tools/web/runs.sh

PORT ?= 8080
serve-web: web
	python3 tools/web/serve.py build-web --port $(PORT)

# puppeteer-core is pinned by its package-lock.json and downloads no browser.
test-browser: web
	@bash tools/install_deps.sh chromium
	@command -v npm >/dev/null 2>&1 || bash tools/install_deps.sh npm
	cd tests/web/browser && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error
	node tests/web/browser/play.js --web build-web --native build/escape $(if $(MEASURE),--measure)

clean:
	rm -rf build build-asan build-tsan build-release build-fuzz build-wasm build-web
