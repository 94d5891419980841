# The two commands of the README. Each installs what is missing first.
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: run test build deps bench clean

deps:
	@scripts/install-deps

build: deps
	cmake -S . -B build $(CMAKE_FLAGS) >/dev/null
	cmake --build build -j $(JOBS)

run: build
	./build/blastpath run

# Tests run twice: a normal build, then one under AddressSanitizer and UndefinedBehaviorSanitizer.
test: build
	ctest --test-dir build --output-on-failure -j $(JOBS)
	cmake -S . -B build-asan -DBLASTPATH_SANITIZE=ON -DBLASTPATH_BENCH=OFF $(CMAKE_FLAGS) >/dev/null
	cmake --build build-asan -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1 ctest --test-dir build-asan --output-on-failure -j $(JOBS)

bench: build
	./build/blastpath_bench

clean:
	rm -rf build build-asan
