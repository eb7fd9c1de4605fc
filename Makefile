# Entry points for a Debian 12 machine: each target first installs the Debian packages that are
# missing (nothing happens when all are there), then configures and builds with CMake presets.

PACKAGES := cmake ninja-build g++ pkg-config git qt6-base-dev libgl-dev libgtest-dev libgmock-dev \
            libbenchmark-dev clang clang-format libclang-rt-14-dev xvfb xauth x11-utils openbox \
            qt6-translations-l10n fonts-ipafont-gothic libblkid-dev e2fsprogs \
            desktop-file-utils appstream dpkg-dev file wine wine64 gcc-mingw-w64-x86-64
SUDO := $(if $(filter 0,$(shell id -u)),,sudo)
NINJA := cmake --build

PREFIX ?= /usr/local

.PHONY: all deps run test test-wine install deb bench fuzz screenshots format clean

all: build/release/build.ninja
	$(NINJA) --preset release

deps:
	@missing=$$(for p in $(PACKAGES); do \
	    dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q '^install ok installed$$' || echo $$p; \
	  done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing missing packages:" $$missing; \
	  $(SUDO) apt-get update && \
	  $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $$missing; \
	fi

build/%/build.ninja: | deps
	cmake --preset $*

run: deps build/release/build.ninja
	$(NINJA) --preset release
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	  echo "Plovik is built (build/release/ui/Plovik), but there is no display to show it on:"; \
	  echo "neither DISPLAY nor WAYLAND_DISPLAY is set. Run it from a desktop session,"; \
	  echo "or see its windows with: make screenshots"; \
	  exit 1; \
	fi
	build/release/ui/Plovik

# Pictures of every window over a sample folder, drawn on a virtual display: build/screenshots/.
screenshots: deps build/release/build.ninja
	$(NINJA) --preset release
	xvfb-run -a -s "-screen 0 1280x1024x24" build/release/ui/plovik-screenshots build/screenshots

test: deps build/test/build.ninja
	$(NINJA) --preset test
	ctest --preset test

# The Windows stand-in player started through Wine (also part of make test). The configure runs
# again so that it finds the cross compiler and Wine when they were only just installed.
test-wine: deps
	cmake --preset test
	$(NINJA) --preset test --target wine_launch_tests
	ctest --preset test -L wine --no-tests=error

# Installs Plovik, plovik-find and the desktop files under PREFIX, below DESTDIR when given.
install: all
	DESTDIR="$(DESTDIR)" cmake --install build/release --prefix "$(PREFIX)"

# The Debian package, in build/deb: apt-get install ./build/deb/plovik_*.deb
deb: deps all
	cpack --config build/release/CPackConfig.cmake -B build/deb

bench: deps build/bench/build.ninja
	$(NINJA) --preset bench
	bench/run.sh build/bench

fuzz: deps build/fuzz/build.ninja
	$(NINJA) --preset fuzz
	fuzz/run.sh build/fuzz

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf build
