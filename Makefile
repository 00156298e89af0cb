# The two entry points of the README: `make play` and `make test`.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: deps play test bench package release-build test-build clang-build format format-check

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

# holdout_<version>_<arch>.deb at the top of the repository, from the release build.
package: release-build
	rm -rf build/release/package
	cpack --config build/release/CPackConfig.cmake -B build/release/package
	rm -f holdout_*.deb
	cp build/release/package/holdout_*.deb .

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

# The README's pictures: the screenshot scenarios run as tests, then their pictures go into docs/,
# quantised by pngquant where it is installed (a quarter to a half of the size).
SCREENSHOTS = $(notdir $(basename $(wildcard tests/scenarios/screenshots/*.scenario)))

.PHONY: screenshots
screenshots: test-build
	ctest --preset test -R '^screenshot\.' -j $(JOBS)
	@for name in $(SCREENSHOTS); do \
	  shot=build/test/tests/screenshots/$$name/$$name.png; \
	  if command -v pngquant >/dev/null; then \
	    pngquant --quality 80-95 --speed 1 --strip --force --output docs/$$name.png $$shot || cp $$shot docs/$$name.png; \
	  else \
	    cp $$shot docs/$$name.png; \
	  fi; \
	  echo "docs/$$name.png"; \
	done

# docs/balance-chart.svg, from a balance report of the release build.
.PHONY: balance-chart
balance-chart: release-build
	bash scripts/make-balance-chart.sh build/release/holdout
