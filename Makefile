# The two entry points of the README: `make play` and `make test`.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: deps play test bench release-build test-build format

deps:
	bash scripts/install-deps.sh

release-build: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)

play: release-build
	./build/release/holdout $(ARGS)

test-build: deps
	cmake --preset test
	cmake --build --preset test -j $(JOBS)

test: test-build
	ctest --preset test -j $(JOBS)

bench: release-build
	cmake --build --preset release -j $(JOBS) --target benchmarks
	for b in build/release/bench/bench_*; do "$$b"; done

format:
	find src tests bench -name '*.cpp' -o -name '*.h' | xargs clang-format -i
