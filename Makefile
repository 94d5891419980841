# The two commands of the README. Each installs what is missing first.
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

# The sanitizer build uses clang where it is installed: its fuzz targets then run under libFuzzer.
SANITIZE_CXX ?= $(shell command -v clang++ 2>/dev/null)
SANITIZE_FLAGS = -DBLASTPATH_SANITIZE=ON -DBLASTPATH_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug \
  $(if $(SANITIZE_CXX),-DCMAKE_CXX_COMPILER=$(SANITIZE_CXX) -DBLASTPATH_FUZZ=ON) $(CMAKE_FLAGS)
FUZZ_SECONDS ?= 600

.PHONY: run test build deps bench fuzz clean web serve-web test-web

deps:
	@scripts/install-deps

build: deps
	cmake -S . -B build $(CMAKE_FLAGS) >/dev/null
	cmake --build build -j $(JOBS)

# Only the game: the tests and benchmarks are built by make test and make bench.
run: deps
	cmake -S . -B build $(CMAKE_FLAGS) >/dev/null
	cmake --build build --target blastpath -j $(JOBS)
	./build/blastpath run

# Tests run twice: a normal build, then one under AddressSanitizer and UndefinedBehaviorSanitizer
# (unoptimised: it compiles in less than half the time, and the tests stay fast).
# The benchmarks are left out of these builds (make bench builds them). The two sweeps that play
# every level many times over (LevelSweep, ScreenShape) run in the normal build only: under the
# sanitizers they took half of the test time, and level play is still covered there by the
# stored solutions. Last, the web version is built and played in headless Chromium (test-web).
test: deps
	cmake -S . -B build -DBLASTPATH_BENCH=OFF $(CMAKE_FLAGS) >/dev/null
	cmake --build build -j $(JOBS)
	ctest --test-dir build --output-on-failure -j $(JOBS)
	cmake -S . -B build-asan $(SANITIZE_FLAGS) >/dev/null
	cmake --build build-asan -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1 ctest --test-dir build-asan --output-on-failure -j $(JOBS) -E '^ShippedLevels/(LevelSweep|ScreenShape)\.'
	$(MAKE) --no-print-directory test-web

# The web version in build-web/ (index.html, .js, .wasm, .data). Its libraries are built once by
# scripts/web-deps into a cache outside the build tree. Debian's emscripten finds its JavaScript
# modules through NODE_PATH.
WEB_JOBS ?= $(JOBS)
WEB_PORT ?= 8080
export NODE_PATH ?= /usr/share/nodejs
web:
	@libs=$$(JOBS=$(WEB_JOBS) scripts/web-deps) && \
	  emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release -DBLASTPATH_WEB_DEPS="$$libs" >/dev/null
	cmake --build build-web -j $(WEB_JOBS)
	@scripts/web-sizes build-web

serve-web: web
	@echo "serve-web: open http://127.0.0.1:$(WEB_PORT)/ (Ctrl-C stops)"
	python3 -m http.server $(WEB_PORT) --bind 127.0.0.1 --directory build-web

# The web version played in headless Chromium (tests/web).
test-web: web
	tests/web/run build-web

bench: deps
	cmake -S . -B build -DBLASTPATH_BENCH=ON $(CMAKE_FLAGS) >/dev/null
	cmake --build build -j $(JOBS)
	./build/blastpath_bench

# The level loader's fuzz target for FUZZ_SECONDS on FUZZ_JOBS cores, then the script reader's
# for a tenth of that: an optimised sanitizer build of its own. The corpus grows in
# build-fuzz/corpus; an input that crashes is written there as crash-*, to be kept in
# fuzz/regressions once it is fixed.
FUZZ_JOBS ?= $(JOBS)
fuzz: deps
	@test -n "$(SANITIZE_CXX)" || { echo "make fuzz needs clang++ (libFuzzer)"; exit 1; }
	cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=$(SANITIZE_CXX) -DBLASTPATH_FUZZ=ON -DBLASTPATH_SANITIZE=ON \
	  -DBLASTPATH_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS) >/dev/null
	cmake --build build-fuzz -j $(JOBS) --target blastpath_fuzz_levels blastpath_fuzz_scripts
	fuzz/run build-fuzz/blastpath_fuzz_levels build-fuzz/corpus/levels -max_total_time=$(FUZZ_SECONDS) \
	  -fork=$(FUZZ_JOBS) fuzz/regressions/levels fuzz/seeds/levels assets/levels/Normal
	fuzz/run build-fuzz/blastpath_fuzz_scripts build-fuzz/corpus/scripts -max_total_time=$$(( $(FUZZ_SECONDS) / 10 )) \
	  -fork=$(FUZZ_JOBS) fuzz/regressions/scripts fuzz/seeds/scripts assets/solutions

clean:
	rm -rf build build-asan build-fuzz build-web
