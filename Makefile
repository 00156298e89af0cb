# The two entry points of the README: `make play` and `make test`.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: deps play test bench release-build test-build clang-build format format-check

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

# Every C++ file the repository tracks, for the formatter.
SOURCES = git ls-files '*.cpp' '*.h'

format:
	$(SOURCES) | xargs clang-format -i

format-check: deps
	$(SOURCES) | xargs clang-format --dry-run --Werror

# A second compiler with warnings as errors and no sanitizers: catches what GCC lets pass.
clang-build: deps
	cmake --preset clang
	cmake --build --preset clang -j $(JOBS) --target all benchmarks

# docs/balance-chart.svg, from a balance report of the release build.
.PHONY: balance-chart
balance-chart: release-build
	bash scripts/make-balance-chart.sh build/release/holdout
