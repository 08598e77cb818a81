# The two commands of the project:
#   make run   - the station on the demo database (with the scale simulator)
#   make test  - every test
BUILD      ?= build
BUILD_TYPE ?= Debug
SANITIZE   ?= ON
JOBS       ?= 2
DEMO_DB    ?= $(BUILD)/demo.db
SCALE_PORT ?= 5001
PRINTER_PORT ?= 9100
# One build for shipping and testing: `make run` and `make test` configure
# build/ with the same options, so the library and the program that the tests
# load are the ones the demo runs (and one after the other rebuilds nothing).
# Warnings are errors in every build made here.

.PHONY: all deps configure build test run bench fuzz clean

all: build

deps:
	@bash scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DESTACAO_SANITIZE=$(SANITIZE) -DESTACAO_WERROR=ON

build: configure
	cmake --build $(BUILD) -j $(JOBS)

test: build
	cd $(BUILD) && ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=offscreen ESTACAO_SOURCE_DIR=$(CURDIR) ESTACAO_BIN_DIR=$(abspath $(BUILD))/bin ctest --output-on-failure -j $(JOBS) --timeout 300

run: build
	@bash scripts/run-demo.sh $(BUILD) $(DEMO_DB) $(SCALE_PORT) $(PRINTER_PORT)

bench: deps
	cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DESTACAO_BENCH=ON -DESTACAO_TESTS=OFF -DESTACAO_WERROR=ON
	cmake --build build-release -j $(JOBS)
	@for b in build-release/bin/bench_*; do echo "== $$b"; $$b; done

fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DESTACAO_LIBFUZZER=ON -DESTACAO_TESTS=ON \
	      -DESTACAO_WERROR=ON
	cmake --build build-fuzz -j $(JOBS) --target fuzz_targets

clean:
	rm -rf $(BUILD) build-release build-fuzz
