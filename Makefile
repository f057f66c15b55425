# Linkfall: the two set-up commands are `make play` and `make test`.
PLAY_ARGS ?=
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
GENERATOR := $(shell command -v ninja >/dev/null 2>&1 && echo "-G Ninja")
BUILD := build
ASAN_BUILD := build-asan
TSAN_BUILD := build-tsan
# The shipped game is built apart: size-optimised, link-time optimised (see CMakeLists.txt).
SHIP_BUILD := build-ship
# The programs where SDK threads meet the main-thread dispatcher.
TSAN_TESTS := linkfall_services_tests linkfall_platform_tests
TSAN_LABELS := ^(services|platform)$$
FUZZ_BUILD := build-fuzz
FUZZ_SECONDS ?= 30
FUZZ_TARGETS := content_loader secure_prefs player_data settings rich_text script_command \
  world_time_answer ip_location_answer
# New corpus entries and crash files go here, never into the repository's fuzz/corpus/.
FUZZ_SCRATCH ?= $(FUZZ_BUILD)/scratch

.PHONY: all build test test-plain test-asan tsan test-tsan play bench fuzz format clean bootstrap dist

all: build

bootstrap:
	scripts/bootstrap

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=Release

build: $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

$(ASAN_BUILD)/CMakeCache.txt:
	cmake -S . -B $(ASAN_BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=Debug \
	  -DLINKFALL_SANITIZE=ON -DLINKFALL_BENCH=OFF -DCMAKE_CXX_FLAGS=-O1

$(TSAN_BUILD)/CMakeCache.txt:
	cmake -S . -B $(TSAN_BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=Debug \
	  -DLINKFALL_TSAN=ON -DLINKFALL_BENCH=OFF -DCMAKE_CXX_FLAGS=-O1

test: bootstrap
	$(MAKE) test-plain
	$(MAKE) test-asan
	$(MAKE) test-tsan

test-plain: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-asan: $(ASAN_BUILD)/CMakeCache.txt
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --output-on-failure -j $(JOBS)

# The services and platform programs under ThreadSanitizer; the first race stops the run.
tsan: bootstrap
	$(MAKE) test-tsan

test-tsan: $(TSAN_BUILD)/CMakeCache.txt
	cmake --build $(TSAN_BUILD) -j $(JOBS) --target $(TSAN_TESTS)
	cd $(TSAN_BUILD) && TSAN_OPTIONS=halt_on_error=1 \
	  ctest --output-on-failure -j $(JOBS) -L '$(TSAN_LABELS)'

play: bootstrap build
	$(BUILD)/linkfall $(PLAY_ARGS)

# Without the network the shipped build links Debian's prebuilt Dear ImGui instead.
$(SHIP_BUILD)/CMakeCache.txt:
	mkdir -p $(SHIP_BUILD)
	scripts/fetch_imgui_source $(SHIP_BUILD)/imgui-src || true
	cmake -S . -B $(SHIP_BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=Release -DLINKFALL_SHIP=ON \
	  -DLINKFALL_TESTS=OFF -DLINKFALL_BENCH=OFF -DLINKFALL_DIST_DIR=$(abspath $(BUILD))/dist \
	  -DLINKFALL_IMGUI_SOURCE=$(abspath $(SHIP_BUILD))/imgui-src

# What ships, in $(BUILD)/dist/: the stripped game, its content, the subset fonts, licences;
# $(BUILD)/dist/linkfall runs from there with the content beside it.
dist: bootstrap $(SHIP_BUILD)/CMakeCache.txt
	cmake --build $(SHIP_BUILD) -j $(JOBS) --target dist

# Every benchmark, then the whole-process figures, ending with one table against the goals
# (BENCH_ARGS=--quick for a short run).
BENCH_ARGS ?=
bench: build dist
	scripts/bench_table $(BUILD) $(BENCH_ARGS)

# Each fuzz target runs FUZZ_SECONDS from its seed corpus; a crash stops `make` with the input
# saved under $(FUZZ_SCRATCH)/<target>/ (copy it to fuzz/regressions/<target>/ once fixed).
fuzz: bootstrap
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=Release \
	  -DLINKFALL_FUZZ=ON -DLINKFALL_TESTS=OFF -DLINKFALL_BENCH=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target linkfall_fuzzers
	@for t in $(FUZZ_TARGETS); do \
	  mkdir -p $(FUZZ_SCRATCH)/$$t/corpus && \
	  echo "fuzz: $$t for $(FUZZ_SECONDS) s" && \
	  $(FUZZ_BUILD)/fuzz/linkfall_fuzz_$$t -max_total_time=$(FUZZ_SECONDS) -timeout=10 \
	    -rss_limit_mb=2048 -max_len=8192 -use_value_profile=1 -print_final_stats=1 \
	    -artifact_prefix=$(FUZZ_SCRATCH)/$$t/ \
	    $(FUZZ_SCRATCH)/$$t/corpus fuzz/corpus/$$t fuzz/regressions/$$t || exit 1; \
	done

format:
	scripts/check_format --fix

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(TSAN_BUILD) $(SHIP_BUILD)

# The level report: every level of every list played 20 times by the bot (see README).
.PHONY: levels
LEVEL_ARGS ?=
levels: build
	$(BUILD)/linkfall-levels --out $(BUILD)/level-report $(LEVEL_ARGS)

# The long soak: the bot plays SOAK_LEVELS levels in the sanitizer build while the process is
# paused, resumed, quit and killed at random; `make test` runs a 50-level version of it.
# SOAK_KILLS=N runs the kill campaign instead: N kills a short random time into start-up or
# play, on SOAK_JOBS data folders at once (`make test` runs 8 of them on 2). SOAK_BUILD picks
# the build folder (a Release one reaches 10,000 kills in minutes).
.PHONY: soak
SOAK_LEVELS ?= 2000
SOAK_KILLS ?=
SOAK_JOBS ?= $(JOBS)
SOAK_BUILD ?= $(ASAN_BUILD)
SOAK_TEST := $(if $(SOAK_KILLS),SoakTest.KillsAtAnyMomentKeepTheLastConfirmedSave,SoakTest.ManyLevels*)
soak: bootstrap
	@test -f $(SOAK_BUILD)/CMakeCache.txt || cmake -S . -B $(SOAK_BUILD) $(GENERATOR) \
	  -DCMAKE_BUILD_TYPE=Debug -DLINKFALL_SANITIZE=ON -DLINKFALL_BENCH=OFF -DCMAKE_CXX_FLAGS=-O1
	cmake --build $(SOAK_BUILD) -j $(JOBS) --target linkfall linkfall_app_tests
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  LINKFALL_SOAK_LEVELS=$(SOAK_LEVELS) LINKFALL_SOAK_KILLS=$(SOAK_KILLS) \
	  LINKFALL_SOAK_JOBS=$(SOAK_JOBS) \
	  $(SOAK_BUILD)/tests/linkfall_app_tests --gtest_filter='$(SOAK_TEST)'
