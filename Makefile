# Two commands do everything on a fresh Debian 12 machine:
#   make run    install what is missing, build the program, run it under Wine
#   make test   install what is missing, build everything, run every test
# and one makes the download for users:
#   make dist   build/dist/TolvaTimer-VERSION-win64.zip, and its SHA-256
JOBS ?= $(shell nproc)
BUILD := build
WIN := $(BUILD)/windows
NATIVE := $(BUILD)/native
FUZZ_SECONDS ?= 60
TEST_FUZZ_SECONDS ?= 5

.PHONY: all setup configure-windows windows native run dist check-reproducible test test-native test-wine fuzz fuzz-build bench clean

all: windows

setup:
	@tools/setup.sh

configure-windows: setup
	@cmake -S . -B $(WIN) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DTOLVA_WERROR=ON \
	  -DTOLVA_DIST_DIR=$(CURDIR)/$(BUILD)/dist >/dev/null

# Everything: the program, its help file, the release zip and every test.
windows: configure-windows
	@cmake --build $(WIN) -j $(JOBS)

native: setup
	@cmake -S . -B $(NATIVE) -DCMAKE_CXX_COMPILER=g++ -DTOLVA_SANITIZE=ON -DTOLVA_WERROR=ON -DCMAKE_BUILD_TYPE=Debug >/dev/null
	@cmake --build $(NATIVE) -j $(JOBS)

# Only what running needs: the program, its help file and the harness's
# tolvactl. `make test` builds the test programs.
run: configure-windows
	@cmake --build $(WIN) -j $(JOBS) --target TolvaTimer tolva_help tolvactl
	@tools/run.sh

dist: configure-windows
	@cmake --build $(WIN) -j $(JOBS) --target dist

# Two builds of the committed HEAD in two fresh clones, compared byte for
# byte; not part of `make test`.
check-reproducible: setup
	@tools/check_reproducible.sh $(JOBS)

test-native: native
	@cd $(NATIVE) && ctest --output-on-failure -j $(JOBS)

test-wine: windows
	@# One at a time: the tests share one desktop, its focus and its clipboard.
	@# The few that need a window manager run under openbox, the rest without.
	@# A test that fails is run once more and fails the run only if it fails
	@# again: on a loaded machine a Wine process now and then ends at once
	@# with no output, before the test's own code runs. Every failed attempt
	@# stays in the log.
	@tools/harness.sh run ctest --test-dir $(WIN) --output-on-failure --timeout 120 --repeat until-pass:2 -LE wm
	@TOLVA_WM=openbox tools/harness.sh run ctest --test-dir $(WIN) --output-on-failure --timeout 120 --repeat until-pass:2 -L wm

# Fuzz targets under clang's libFuzzer with ASan and UBSan. `make test` gives
# each a short fixed time (seven targets, about 45 s in all); `make fuzz
# FUZZ_SECONDS=600` runs longer.
fuzz-build: setup
	@cmake -S . -B $(BUILD)/fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang -DTOLVA_FUZZ=ON -DTOLVA_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug >/dev/null
	@cmake --build $(BUILD)/fuzz -j $(JOBS)

fuzz: fuzz-build
	@tools/fuzz.sh $(BUILD)/fuzz $(FUZZ_SECONDS)

test: test-native test-wine
	@$(MAKE) --no-print-directory fuzz FUZZ_SECONDS=$(TEST_FUZZ_SECONDS)

bench: setup
	@cmake -S . -B $(BUILD)/bench -DCMAKE_CXX_COMPILER=g++ -DTOLVA_BENCH=ON -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build $(BUILD)/bench -j $(JOBS)
	@tools/bench.sh $(BUILD)/bench

clean:
	rm -rf $(BUILD)
