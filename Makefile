# The two commands of the README. Each installs what is missing first.
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: run test build deps bench clean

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
# The benchmarks are left out of these builds (make bench builds them).
test: deps
	cmake -S . -B build -DBLASTPATH_BENCH=OFF $(CMAKE_FLAGS) >/dev/null
	cmake --build build -j $(JOBS)
	ctest --test-dir build --output-on-failure -j $(JOBS)
	cmake -S . -B build-asan -DBLASTPATH_SANITIZE=ON -DBLASTPATH_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug $(CMAKE_FLAGS) >/dev/null
	cmake --build build-asan -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1 ctest --test-dir build-asan --output-on-failure -j $(JOBS)

bench: deps
	cmake -S . -B build -DBLASTPATH_BENCH=ON $(CMAKE_FLAGS) >/dev/null
	cmake --build build -j $(JOBS)
	./build/blastpath_bench

clean:
	rm -rf build build-asan
