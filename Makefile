# make        build build/mivo
# make run    build and start the editor on the sample in examples/
# make check  build and run every test: unit tests under ASan and UBSan, then the tmux tests
# make install PREFIX=/usr/local
PREFIX ?= /usr/local
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all mivo run check unit tmux-tests install bench clean format

all: mivo

build/Makefile: CMakeLists.txt
	cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DMIVO_TESTS=OFF

mivo: build/Makefile
	cmake --build build -j $(JOBS) --target mivo

run: mivo
	cd examples && ../build/mivo HELLO.ASM

build-check/Makefile: CMakeLists.txt
	cmake -S . -B build-check -DCMAKE_BUILD_TYPE=Debug -DMIVO_SANITIZE=ON

unit: build-check/Makefile
	cmake --build build-check -j $(JOBS) --target mivo_tests
	./build-check/mivo_tests

tmux-tests: mivo
	bash tests/tmux/run.sh build/mivo

check: unit tmux-tests

bench: build/Makefile
	cmake --build build -j $(JOBS) --target mivo_bench
	./build/mivo_bench

install: mivo
	install -d $(DESTDIR)$(PREFIX)/bin
	install -m 755 build/mivo $(DESTDIR)$(PREFIX)/bin/mivo

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf build build-check
