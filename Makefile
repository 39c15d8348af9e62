# make        build build/mivo
# make run    build and start the editor on a copy of the sample, in build/run/
# make check  the formatting check, then every test: unit tests under ASan and UBSan, the tmux
#             tests; its last line counts them: N passed, N failed, N skipped
# make install PREFIX=/usr/local
# make fuzz   build the libFuzzer targets in build-fuzz/ (clang)
# make fuzz-run FUZZ_SECONDS=600   run all three at once, corpora in build-fuzz/corpus/
# make soak   the long random-key soak under ASan and UBSan (SOAK_KEYS=1000000 SOAK_SEED=1)
PREFIX ?= /usr/local
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all mivo run check unit tmux-tests install bench clean format format-check

all: mivo

build/Makefile: CMakeLists.txt
	cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DMIVO_TESTS=OFF

mivo: build/Makefile
	cmake --build build -j $(JOBS) --target mivo

# A copy, so that saving and the workspace file never touch the tracked sample.
run: mivo
	mkdir -p build/run
	[ -f build/run/HELLO.ASM ] || cp examples/HELLO.ASM build/run/HELLO.ASM
	cd build/run && ../mivo HELLO.ASM

build-check/Makefile: CMakeLists.txt
	cmake -S . -B build-check -DCMAKE_BUILD_TYPE=Debug -DMIVO_SANITIZE=ON

# The counts are kept in build-check/unit.json for make check's last line. The benchmark and
# the soak are built too (not run), so that a change that breaks them is seen.
unit: build-check/Makefile
	cmake --build build-check -j $(JOBS) --target mivo_tests mivo_bench mivo_soak
	./build-check/mivo_tests --gtest_output=json:build-check/unit.json

tmux-tests: mivo
	bash tests/tmux/all.sh build/mivo

# Ends with one line of counts: unit tests and terminal cases, passed, failed and skipped.
check: format-check unit tmux-tests
	@bash tests/summary.sh

# Every tracked C++ file as .clang-format has it.
format-check:
	@command -v clang-format >/dev/null || { echo "make check needs clang-format (.ci/run installs it)"; exit 1; }
	clang-format --dry-run --Werror $$(git ls-files '*.cpp' '*.h')

# BENCH_SOURCES: a directory of real .ASM sources for the overlay and dialog figures.
bench: build/Makefile
	cmake --build build -j $(JOBS) --target mivo_bench mivo
	./build/mivo_bench $(BENCH_SOURCES)

install: mivo
	install -d $(DESTDIR)$(PREFIX)/bin
	install -m 755 build/mivo $(DESTDIR)$(PREFIX)/bin/mivo
	install -d $(DESTDIR)$(PREFIX)/share/man/man1
	install -m 644 docs/mivo.1 $(DESTDIR)$(PREFIX)/share/man/man1/mivo.1

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

.PHONY: fuzz fuzz-run soak
FUZZ_SECONDS ?= 600
FUZZ_TARGETS = key_decoder load workspace
SOAK_KEYS ?= 1000000
SOAK_SEED ?= 1

build-fuzz/Makefile: CMakeLists.txt fuzz/CMakeLists.txt
	CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMIVO_FUZZ=ON -DMIVO_TESTS=OFF

fuzz: build-fuzz/Makefile
	cmake --build build-fuzz -j $(JOBS) --target mivo_fuzz_seeds $(addprefix mivo_fuzz_,$(FUZZ_TARGETS))

fuzz-run: fuzz
	for t in $(FUZZ_TARGETS); do mkdir -p build-fuzz/corpus/$$t build-fuzz/crashes/$$t; done
	./build-fuzz/fuzz/mivo_fuzz_seeds build-fuzz/corpus/key_decoder build-fuzz/corpus/load build-fuzz/corpus/workspace
	for t in $(FUZZ_TARGETS); do \
	  ./build-fuzz/fuzz/mivo_fuzz_$$t -max_total_time=$(FUZZ_SECONDS) -max_len=8192 -timeout=10 \
	    -print_final_stats=1 -artifact_prefix=build-fuzz/crashes/$$t/ build-fuzz/corpus/$$t \
	    > build-fuzz/$$t.log 2>&1 & \
	done; wait; tail -n 14 $(addprefix build-fuzz/,$(addsuffix .log,$(FUZZ_TARGETS)))

build-soak/Makefile: CMakeLists.txt
	cmake -S . -B build-soak -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMIVO_SANITIZE=ON -DMIVO_TESTS=OFF

soak: build-soak/Makefile
	cmake --build build-soak -j $(JOBS) --target mivo_soak
	./build-soak/mivo_soak $(SOAK_KEYS) $(SOAK_SEED)

clean:
	rm -rf build build-check
