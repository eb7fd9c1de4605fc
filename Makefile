# Entry points for a Debian 12 machine: each target first installs the Debian packages that are
# missing (nothing happens when all are there), then configures and builds with CMake presets.

# What each target needs, so that a machine that only runs Plovik gets no test tools.
BUILD_PACKAGES := cmake ninja-build g++ pkg-config libblkid-dev libxxhash-dev
WINDOW_PACKAGES := $(BUILD_PACKAGES) qt6-base-dev libgl-dev
RUN_PACKAGES := $(WINDOW_PACKAGES) qt6-translations-l10n fonts-ipafont-gothic
SCREENSHOT_PACKAGES := $(RUN_PACKAGES) xvfb xauth
DEB_PACKAGES := $(RUN_PACKAGES) dpkg-dev file
FORMAT_PACKAGES := git clang-format
TEST_PACKAGES := $(DEB_PACKAGES) $(FORMAT_PACKAGES) clang-tidy libgtest-dev libgmock-dev \
                 xvfb xauth x11-utils openbox e2fsprogs desktop-file-utils appstream lintian \
                 man-db groff-base locales wine wine64 gcc-mingw-w64-x86-64 strace fuse3 \
                 libfuse3-dev
BENCH_PACKAGES := $(SCREENSHOT_PACKAGES) libbenchmark-dev ripgrep ugrep strace coreutils findutils \
                  grep mawk util-linux
FUZZ_PACKAGES := $(BUILD_PACKAGES) clang libclang-rt-14-dev
SUDO := $(if $(filter 0,$(shell id -u)),,sudo)
BUILD := cmake --build

PREFIX ?= /usr/local

.PHONY: all run test test-wine install deb bench fuzz screenshots docs-screenshots format clean

all: build/release/build.ninja
	$(BUILD) --preset release

# deps-NAME installs the missing packages of NAME_PACKAGES.
deps-%:
	@missing=$$(for p in $(sort $($(shell echo $* | tr a-z A-Z)_PACKAGES)); do \
	    dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q '^install ok installed$$' || echo $$p; \
	  done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing missing packages:" $$missing; \
	  $(SUDO) apt-get update && \
	  $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $$missing; \
	fi

build/release/build.ninja: | deps-run
build/test/build.ninja: | deps-test
build/tsan/build.ninja: | deps-test
build/bench/build.ninja: | deps-bench
build/fuzz/build.ninja: | deps-fuzz
build/%/build.ninja:
	cmake --preset $*

run: deps-run build/release/build.ninja
	$(BUILD) --preset release
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	  echo "Plovik is built (build/release/ui/Plovik), but there is no display to show it on:"; \
	  echo "neither DISPLAY nor WAYLAND_DISPLAY is set. Run it from a desktop session,"; \
	  echo "or see its windows with: make screenshots"; \
	  exit 1; \
	fi
	build/release/ui/Plovik

# Pictures of every window over a sample folder, drawn on a virtual display: build/screenshots/.
screenshots: deps-screenshot build/release/build.ninja
	$(BUILD) --preset release
	xvfb-run -a -s "-screen 0 1280x1024x24" build/release/tools/plovik-screenshots build/screenshots

# The pictures the README shows, taken from a new run of make screenshots.
docs-screenshots: screenshots
	cp build/screenshots/Form1-tooltip.png docs/main-window.png
	cp build/screenshots/Form1-recent-keys.png docs/recent-keys.png
	cp build/screenshots/Form5.png docs/player-options.png
	cp build/screenshots/Form6.png docs/search-options.png

# The tests without the windows also run under ThreadSanitizer, in a build of their own, so that a
# race between the threads that judge a run's files fails the test run.
test: deps-test build/test/build.ninja build/tsan/build.ninja
	$(BUILD) --preset test
	ctest --preset test
	$(BUILD) --preset tsan
	ctest --preset tsan

# The Windows stand-in player started through Wine (also part of make test). The configure runs
# again so that it finds the cross compiler and Wine when they were only just installed.
test-wine: deps-test
	cmake --preset test
	$(BUILD) --preset test --target wine_launch_tests
	ctest --preset test -L wine --no-tests=error

# Installs Plovik, plovik-find and the desktop files under PREFIX, below DESTDIR when given. The
# build is configured with PREFIX, so that Plovik knows its bin folder for an installed one, which
# keeps no settings there.
install: deps-run build/release/build.ninja
	cmake --preset release -DCMAKE_INSTALL_PREFIX="$(PREFIX)" >/dev/null
	$(BUILD) --preset release
	DESTDIR="$(DESTDIR)" cmake --install build/release

# The Debian package, in build/deb: apt-get install ./build/deb/plovik_*.deb. The same sources
# give the same bytes (see desktop/build_deb.sh).
deb: deps-deb build/release/build.ninja
	cmake --preset release -DCMAKE_INSTALL_PREFIX=/usr >/dev/null
	$(BUILD) --preset release
	sh desktop/build_deb.sh build/release build/deb

bench: deps-bench build/bench/build.ninja
	$(BUILD) --preset bench
	bench/run.sh build/bench

fuzz: deps-fuzz build/fuzz/build.ninja
	$(BUILD) --preset fuzz
	fuzz/run.sh build/fuzz

format: deps-format
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf build
