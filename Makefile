# Dravimor: make run | make test | make bench | make screenshot
BUILD ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc)

FUZZ_SECONDS ?= 600
# The suite's short run starts from the corpora kept in fuzz/corpus; a long
# run (make fuzz) merges what it learns back into them.
CI_FUZZ_SECONDS ?= 20

.PHONY: all deps bench-deps configure build run test check sanitize fuzz tidy bench screenshot deb clean

# One target at a time, even under make -j: the suite and the sanitizer
# pass must not run against each other (each uses every core itself).
.NOTPARALLEL:

all: build

deps:
	@bash scripts/install-deps.sh

bench-deps:
	@bash scripts/install-deps.sh --bench

# The options of each build folder are set on every configure
# (CMakePresets.json), so a folder once configured otherwise cannot
# quietly build something else.
configure: deps
	@cmake --preset default -B $(BUILD) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# Starts the program in $(BUILD)/run, which holds its companion files.
# Builds only what it runs: the program, the stand-in game, the list
# server, and the live demo's game world, master double and QTV proxy.
RUN_TARGETS = dravimor fakequake dravimor-listd dravimor-gameworld dravimor-masterd dravimor-qtvd
run: configure
	@cmake --build $(BUILD) -j $(JOBS) --target $(RUN_TARGETS)
	@bash scripts/run.sh $(BUILD)

# Everything CI runs: the suite, the suite under the sanitizers (one
# clang build that also holds the fuzzers), a short run of every fuzzer,
# clang-tidy's bugprone checks, and the check that no code builds shell
# commands.
test: check sanitize
	@bash scripts/fuzz.sh $(CI_FUZZ_SECONDS)
	@bash scripts/tidy.sh

tidy: deps
	@bash scripts/tidy.sh

# The quick suite alone (no benchmarks are built for it).
check: build
	@bash scripts/check-no-shell.sh
	@bash scripts/check-format.sh
	@cd $(BUILD) && ctest --output-on-failure --no-tests=error -j $(JOBS)

sanitize: deps
	@bash scripts/sanitize.sh

fuzz: deps
	@bash scripts/fuzz.sh $(FUZZ_SECONDS) --keep

# Builds the benchmarks alone, then runs them.
bench: bench-deps configure
	@cmake --build $(BUILD) -j $(JOBS) --target benchmarks
	@bash scripts/bench.sh $(BUILD)

# The main window with the sample list at height 5280, as a PNG picture.
screenshot: build
	@bash scripts/screenshot.sh $(BUILD)

# The Debian package: $(BUILD)/dravimor_<version>_<arch>.deb
deb: configure
	@cmake --build $(BUILD) -j $(JOBS) --target dravimor dravimor-package-files
	@cd $(BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD) build-asan
