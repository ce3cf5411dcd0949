# The project's commands; README.md says which to use.
BUILD ?= build
# The 32-bit Windows build (mingw-w64), whose suites run under wine.
WINDOWS_BUILD ?= build-win32
JOBS ?= $(shell nproc)
SECONDS ?= 60

.PHONY: all deps configure run test windows bench fuzz artwork install clean

all: configure
	cmake --build $(BUILD) -j $(JOBS)

deps:
	@tools/install-deps.sh

configure:
	@test -f $(BUILD)/build.ninja || cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release

run: deps all
	./$(BUILD)/chatmock

# Builds the plain and the sanitized suites and runs every one through ctest,
# then does the same for the Windows build's suites (under wine).
test: deps configure
	cmake --build $(BUILD) -j $(JOBS) --target all chatmock_tests chatmock_sanitized
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	$(MAKE) --no-print-directory windows
	cd $(WINDOWS_BUILD) && ctest --output-on-failure -j $(JOBS)

# Builds the portable core and its unit suites as 32-bit Windows programs;
# libjpeg-turbo and libpng for mingw are built once from Debian's source packages.
windows: deps
	tools/build-win32-libs.sh $(WINDOWS_BUILD)
	@test -f $(WINDOWS_BUILD)/build.ninja || cmake -S . -B $(WINDOWS_BUILD) -G Ninja \
	  -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/toolchain-mingw-i686.cmake
	cmake --build $(WINDOWS_BUILD) -j $(JOBS) --target all chatmock_tests

# The Linux rows, then the Windows program's rows under wine (the Windows
# build makes its benchmark programs with the rest).
bench: deps configure
	cmake --build $(BUILD) -j $(JOBS) --target chatmock chatmock_benchmarks
	bench/run-benchmarks.sh $(BUILD)
	$(MAKE) --no-print-directory windows
	bench/run-windows-benchmarks.sh $(BUILD) $(WINDOWS_BUILD)

fuzz: deps
	tests/fuzz/run-fuzz.sh $(SECONDS)

artwork: deps configure
	cmake --build $(BUILD) --target chatmock-artwork
	./$(BUILD)/chatmock-artwork assets

install: all
	cmake --install $(BUILD)

clean:
	rm -rf $(BUILD) build-fuzz $(WINDOWS_BUILD)
