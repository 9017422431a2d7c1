# Kestrun: make run | make test | make bench | make bench-smoke | make fuzz | make clean
JOBS      ?= $(shell nproc)
BUILD_RUN  = build/run
BUILD_TEST = build/test
BUILD_BENCH = build/bench
BUILD_FUZZ = build/fuzz
# Seconds each fuzz target runs (FUZZ_SECONDS=10 for a short run).
FUZZ_SECONDS ?= 60
# The sanitizer keeps freed blocks (its quarantine, 256 MB by default) and every allocation's stack
# for as long as a target runs, so a long run's memory grows though the target keeps nothing: a
# small quarantine and short stacks keep it flat. Run a crash's input again with full stacks.
FUZZ_ASAN_OPTIONS ?= quarantine_size_mb=16:malloc_context_size=2
FUZZ_TARGETS = fuzz_sql_parser fuzz_translator fuzz_report_template fuzz_marks fuzz_interchange

# ccache across clones and with precompiled headers.
export CCACHE_BASEDIR := $(CURDIR)
export CCACHE_NOHASHDIR := 1
export CCACHE_SLOPPINESS := pch_defines,time_macros,include_file_mtime,include_file_ctime
export CCACHE_MAXSIZE ?= 5G

CMAKE_COMMON = -G Ninja -DCMAKE_EXPORT_COMPILE_COMMANDS=ON
# Line tables only, no optimiser: under the sanitizers the optimiser costs most of the build.
# Compressed debug sections keep the build small on disk.
TEST_DEBUG_FLAGS = -O0 -g1 -gz

.PHONY: deps run test bench bench-smoke build-bench fuzz clean build-run build-test test-config format

deps:
	@bash scripts/install-deps

$(BUILD_RUN)/build.ninja:
	cmake -S . -B $(BUILD_RUN) $(CMAKE_COMMON) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKESTRUN_TESTS=OFF

# The test build is compiled with clang: under the sanitizers it compiles the program in half of
# GCC's time. It builds the benchmarks too, on its own libraries, for their smoke runs only.
TEST_CC  = clang
TEST_CXX = clang++

# A test build folder configured for another compiler (or without the benchmarks) is set up anew.
test-config: deps
	@if [ -f $(BUILD_TEST)/CMakeCache.txt ] && ! grep -q '^CMAKE_CXX_COMPILER:.*=.*$(TEST_CXX)$$' $(BUILD_TEST)/CMakeCache.txt; then \
	  echo "$(BUILD_TEST) was configured for another compiler: configuring it anew"; rm -rf $(BUILD_TEST); fi
	@if [ -f $(BUILD_TEST)/CMakeCache.txt ] && ! grep -q '^KESTRUN_BENCH:BOOL=ON$$' $(BUILD_TEST)/CMakeCache.txt; then \
	  rm -f $(BUILD_TEST)/build.ninja; fi
	@[ -f $(BUILD_TEST)/build.ninja ] || CC=$(TEST_CC) CXX=$(TEST_CXX) cmake -S . -B $(BUILD_TEST) $(CMAKE_COMMON) \
	  -DCMAKE_BUILD_TYPE=Debug \
	  -DCMAKE_CXX_FLAGS_DEBUG="$(TEST_DEBUG_FLAGS)" -DCMAKE_C_FLAGS_DEBUG="$(TEST_DEBUG_FLAGS)" \
	  -DCMAKE_EXE_LINKER_FLAGS_DEBUG=-gz -DCMAKE_SHARED_LINKER_FLAGS_DEBUG=-gz \
	  -DKESTRUN_SANITIZE=ON -DKESTRUN_TESTS=ON -DKESTRUN_SHARED_LAYERS=ON -DKESTRUN_BENCH=ON

$(BUILD_BENCH)/build.ninja:
	cmake -S . -B $(BUILD_BENCH) $(CMAKE_COMMON) -DCMAKE_BUILD_TYPE=Release -DKESTRUN_TESTS=OFF -DKESTRUN_BENCH=ON

build-run: deps $(BUILD_RUN)/build.ninja
	cmake --build $(BUILD_RUN) -j $(JOBS) --target KSRN4-2

run: build-run
	$(BUILD_RUN)/src/KSRN4-2

build-test: test-config
	@start=$$(date +%s); cmake --build $(BUILD_TEST) -j $(JOBS) || exit 1; \
	  echo "$$(( $$(date +%s) - start ))" > $(BUILD_TEST)/.build-seconds

test: build-test
	@start=$$(date +%s); ctest --test-dir $(BUILD_TEST) --output-on-failure -j $(JOBS) --timeout 600; rc=$$?; \
	  echo "build time: $$(cat $(BUILD_TEST)/.build-seconds) s, test time: $$(( $$(date +%s) - start )) s"; exit $$rc

build-bench: deps $(BUILD_BENCH)/build.ninja
	cmake --build $(BUILD_BENCH) -j $(JOBS)

bench: build-bench
	@for b in $$(find $(BUILD_BENCH)/bench -maxdepth 3 -type f -executable -name 'bench_*'); do echo "== $$b"; $$b || exit 1; done

# Every benchmark once on a little data: fails when one fails, reports an error or hangs. They run
# on the test build's libraries, sanitized, which the tests have built already: the smoke runs
# check that every benchmark still runs, not how fast.
bench-smoke: test-config
	cmake --build $(BUILD_TEST) -j $(JOBS) --target benchmarks
	@scripts/bench-smoke $(BUILD_TEST)

# The fuzz targets are a project of their own, built with clang and libFuzzer.
$(BUILD_FUZZ)/build.ninja:
	CC=clang CXX=clang++ cmake -S fuzz -B $(BUILD_FUZZ) -G Ninja

fuzz: deps $(BUILD_FUZZ)/build.ninja
	cmake --build $(BUILD_FUZZ) -j $(JOBS)
	@python3 fuzz/seeds.py . $(BUILD_FUZZ)/seeds
	@mkdir -p $(BUILD_FUZZ)/crashes $(BUILD_FUZZ)/home
	@for t in $(FUZZ_TARGETS); do echo "== $$t ($(FUZZ_SECONDS) s)"; mkdir -p $(BUILD_FUZZ)/corpus/$$t; \
	  KESTRUN_HOME=$(CURDIR)/$(BUILD_FUZZ)/home QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=$(FUZZ_ASAN_OPTIONS) \
	    $(BUILD_FUZZ)/$$t -max_total_time=$(FUZZ_SECONDS) \
	    -timeout=20 -rss_limit_mb=4096 -print_final_stats=1 -artifact_prefix=$(BUILD_FUZZ)/crashes/$$t- \
	    $(BUILD_FUZZ)/corpus/$$t $(BUILD_FUZZ)/seeds/$$t 2>$(BUILD_FUZZ)/$$t.log || { tail -60 $(BUILD_FUZZ)/$$t.log; exit 1; }; \
	  grep -E "stat::number_of_executed_units|stat::new_units_added" $(BUILD_FUZZ)/$$t.log; done

# Lays out every C++ file of the tree by .clang-format; `scripts/check-format` (CI) fails on a
# file it would change.
format:
	@scripts/check-format --fix

clean:
	rm -rf build
