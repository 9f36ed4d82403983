# Set-up, build, run and test on a Debian machine. `make run` starts the program on the bundled
# sample spoilers; `make test` builds everything and runs the whole test suite headless.

BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo
# How long `make fuzz` runs each fuzz target.
FUZZ_SECONDS ?= 600
# Warnings stop the build here (and in CI); a plain cmake build (a release) only shows them.
# `make run` and `make test` configure the same way, so each reuses what the other compiled.
WERROR ?= ON
CONFIGURE = cmake -S . -B $(BUILD) $(CMAKE_FLAGS) -DTESSAR_WERROR=$(WERROR)

# `make run` opens windows: without a display it says so before building anything.
ifneq ($(filter run,$(MAKECMDGOALS)),)
ifeq ($(DISPLAY)$(WAYLAND_DISPLAY)$(QT_QPA_PLATFORM),)
$(error make run needs a display: DISPLAY is not set (QT_QPA_PLATFORM=offscreen runs it unseen))
endif
endif

.PHONY: deps configure build run test bench fuzz clean

deps:
	bash scripts/install-deps.sh

configure: deps
	$(CONFIGURE)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# Only the program and the samples beside it.
run: configure
	cmake --build $(BUILD) -j $(JOBS) --target tessar-reader samples
	$(BUILD)/bin/tessar-reader

# The programs and the test suites; the benchmarks are built by `make bench` only.
test: configure
	cmake --build $(BUILD) -j $(JOBS)
	bash scripts/run-tests.sh $(BUILD)

# A benchmark that fails or crashes (also at exit) fails the target.
bench: configure
	cmake --build $(BUILD) -j $(JOBS) --target benchmarks
	for b in $(BUILD)/bin/bench_*; do "$$b" || exit 1; done

# libFuzzer needs clang; the fuzz build lives apart from the normal one.
fuzz:
	bash scripts/install-deps.sh fuzz
	CC=clang CXX=clang++ cmake -S . -B $(BUILD)-fuzz -DTESSAR_TESTS=OFF -DTESSAR_BENCH=OFF
	cmake --build $(BUILD)-fuzz -j $(JOBS) --target fuzz_spoiler_reader fuzz_deck_file \
		fuzz_edition_bitmap
	mkdir -p $(BUILD)-fuzz/corpus-spoiler $(BUILD)-fuzz/corpus-deck $(BUILD)-fuzz/corpus-bitmap
	$(BUILD)-fuzz/bin/fuzz_spoiler_reader $(BUILD)-fuzz/corpus-spoiler data/samples \
		-dict=fuzz/fuzz_spoiler_reader.dict -max_total_time=$(FUZZ_SECONDS)
	$(BUILD)-fuzz/bin/fuzz_deck_file $(BUILD)-fuzz/corpus-deck tests/data \
		-dict=fuzz/fuzz_deck_file.dict -max_total_time=$(FUZZ_SECONDS)
	$(BUILD)-fuzz/bin/fuzz_edition_bitmap $(BUILD)-fuzz/corpus-bitmap tests/data/bitmaps data/samples \
		-max_total_time=$(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD) $(BUILD)-fuzz build-release
