# Set-up, build, run and test on a Debian machine. `make run` starts the program on the bundled
# sample spoilers; `make test` builds everything and runs the whole test suite headless.

BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: deps build run test bench fuzz clean

deps:
	bash scripts/install-deps.sh

build: deps
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/bin/tessar-reader

test: build
	bash scripts/run-tests.sh $(BUILD)

bench: build
	for b in $(BUILD)/bin/bench_*; do "$$b"; done

# libFuzzer needs clang; the fuzz build lives apart from the normal one.
fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B $(BUILD)-fuzz -DTESSAR_TESTS=OFF -DTESSAR_BENCH=OFF
	cmake --build $(BUILD)-fuzz -j $(JOBS) --target fuzz_spoiler_reader
	mkdir -p $(BUILD)-fuzz/corpus
	$(BUILD)-fuzz/bin/fuzz_spoiler_reader $(BUILD)-fuzz/corpus data/samples -max_total_time=600

clean:
	rm -rf $(BUILD) $(BUILD)-fuzz
