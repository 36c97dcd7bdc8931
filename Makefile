# The two commands of the README:
#   make run   builds Lorvane and starts it in the run folder (run/)
#   make test  builds everything and runs every test
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
RUN_DIR ?= run
CMAKE_FLAGS ?=

.PHONY: all deps configure build run test sanitize fuzz clean-run clean

all: build

deps:
	@sh scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# Lorvane runs from its own folder, where LORVANE.CFG, the databases and
# LORVANE.OVR live, as the DOS program did.
run: build
	@mkdir -p $(RUN_DIR)
	@cp $(BUILD)/dist/LORVANE.EXE $(BUILD)/dist/LORV286.EXE $(BUILD)/dist/LORVANE.OVR $(RUN_DIR)/
	@cd $(RUN_DIR) && ./LORVANE.EXE $(ARGS)

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The unit and screen tests under the address and undefined-behaviour
# sanitizers, in a build folder of their own.
sanitize:
	@$(MAKE) test BUILD=build-sanitize CMAKE_FLAGS="-DLORVANE_SANITIZE=ON"

# The libFuzzer targets, built with clang; FUZZ_SECONDS bounds each run.
fuzz: deps
	@cmake -S . -B build-fuzz -DLORVANE_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ >/dev/null
	@cmake --build build-fuzz -j $(JOBS) --target fuzz_all
	@cd build-fuzz && sh ../tests/fuzz/run-all.sh $(FUZZ_SECONDS)

clean-run:
	rm -rf $(RUN_DIR)

clean:
	rm -rf $(BUILD) build-sanitize build-fuzz
