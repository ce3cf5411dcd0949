# The project's commands; README.md says which to use.
BUILD ?= build
# The 32-bit Windows build (mingw-w64), whose suites run under wine.
WINDOWS_BUILD ?= build-win32
JOBS ?= $(shell nproc)
SECONDS ?= 60

# What the configure steps read: a change to one of them configures again.
CMAKE_INPUTS := CMakeLists.txt $(wildcard cmake/*.cmake) \
  $(shell find app pictures transcript captions tests bench tools -name CMakeLists.txt)

# Each target's steps run in the order written: packages, configure, build.
.NOTPARALLEL:

# The goals that tools/install-deps.sh knows; deps-GOAL installs what GOAL needs.
INSTALL_GOALS := run test test-linux windows bench fuzz

.PHONY: all deps $(addprefix deps-,$(INSTALL_GOALS)) configure run test test-linux windows \
  bench fuzz artwork install clean linux-suites windows-libs windows-configure windows-programs

all: configure
	cmake --build $(BUILD) -j $(JOBS)

# Everything, for both platforms and every goal.
deps:
	@tools/install-deps.sh
$(addprefix deps-,$(INSTALL_GOALS)): deps-%:
	@tools/install-deps.sh $*

configure: $(BUILD)/build.ninja

# CMake writes build.ninja anew on every run.
$(BUILD)/build.ninja: $(CMAKE_INPUTS)
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release

run: deps-run configure
	cmake --build $(BUILD) -j $(JOBS) --target chatmock
	./$(BUILD)/chatmock

# Builds the plain and the sanitized suites and runs every one through ctest,
# then does the same for the Windows build's suites (under wine).
test: deps-test linux-suites windows-programs
	cd $(WINDOWS_BUILD) && ctest --output-on-failure -j $(JOBS)

# The Linux suites alone.
test-linux: deps-test-linux linux-suites

linux-suites: configure
	cmake --build $(BUILD) -j $(JOBS) --target all chatmock_tests chatmock_sanitized
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# Builds the portable core and its unit suites as 32-bit Windows programs;
# libjpeg-turbo and libpng for mingw are built once from Debian's source packages.
windows: deps-windows windows-programs

windows-programs: windows-configure
	cmake --build $(WINDOWS_BUILD) -j $(JOBS) --target all chatmock_tests

windows-libs:
	tools/build-win32-libs.sh $(WINDOWS_BUILD)

windows-configure: windows-libs $(WINDOWS_BUILD)/build.ninja

$(WINDOWS_BUILD)/build.ninja: $(CMAKE_INPUTS)
	cmake -S . -B $(WINDOWS_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release \
	  -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/toolchain-mingw-i686.cmake

# The Linux rows, then the Windows program's rows under wine (the Windows
# build makes its benchmark programs with the rest).
bench: deps-bench configure
	cmake --build $(BUILD) -j $(JOBS) --target chatmock chatmock_benchmarks
	bench/run-benchmarks.sh $(BUILD)
	$(MAKE) --no-print-directory windows-programs
	bench/run-windows-benchmarks.sh $(BUILD) $(WINDOWS_BUILD)

fuzz: deps-fuzz
	tests/fuzz/run-fuzz.sh $(SECONDS)

artwork: deps-run configure
	cmake --build $(BUILD) --target chatmock-artwork
	./$(BUILD)/chatmock-artwork assets

install: all
	cmake --install $(BUILD)

clean:
	rm -rf $(BUILD) build-fuzz $(WINDOWS_BUILD)
