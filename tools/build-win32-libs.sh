#!/usr/bin/env bash
# Builds the libraries that the 32-bit Windows build needs and Debian does not
# package for mingw-w64: libjpeg-turbo, static, from Debian's own source
# package (apt-get source, so the same version and patches as the Linux
# build's libjpeg62-turbo).
#
#   tools/build-win32-libs.sh [build folder]      (default: build-win32)
#
# Sources and the library's build go to <build folder>/third_party, the
# result to <build folder>/sysroot, where the Windows configure finds it.
# Nothing is done when the installed result is already there.
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
build=$(mkdir -p "${1:-build-win32}" && cd "${1:-build-win32}" && pwd)
third_party=$build/third_party
sysroot=$build/sysroot
toolchain=$top/cmake/toolchain-mingw-i686.cmake
readonly jpeg_package=libjpeg-turbo
readonly jpeg_result=$sysroot/lib/libjpeg.a

fail() {
  echo "build-win32-libs: $*" >&2
  exit 1
}

# The unpacked source tree of PACKAGE under third_party, if there is one.
unpacked_source() {
  local dir
  for dir in "$third_party/$1"-*/; do
    [ -f "$dir/CMakeLists.txt" ] && { echo "${dir%/}"; return 0; }
  done
  return 1
}

fetch_source() {
  local package=$1
  unpacked_source "$package" && return 0
  echo "Fetching the Debian source package $package" >&2
  # A half-unpacked tree from an interrupted run would shadow the fresh one.
  rm -rf "${third_party:?}/$package"-*/
  (cd "$third_party" && apt-get source -q "$package" >&2) ||
    fail "apt-get source $package failed (is there a deb-src entry? run tools/install-deps.sh)"
  unpacked_source "$package" || fail "apt-get source $package left no source tree"
}

build_jpeg() {
  local source work=$third_party/$jpeg_package-build
  source=$(fetch_source "$jpeg_package")
  echo "Building $jpeg_package for i686-w64-mingw32 from $source"
  rm -rf "$work"
  cmake -S "$source" -B "$work" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$sysroot" \
    -DENABLE_SHARED=OFF -DENABLE_STATIC=ON \
    -DWITH_TURBOJPEG=OFF -DWITH_JPEG8=OFF \
    -DCMAKE_POSITION_INDEPENDENT_CODE=OFF >/dev/null
  cmake --build "$work" -j "$(nproc)" --target jpeg-static
  # Only the library and its headers: the command-line tools are not needed.
  install -d "$sysroot/lib" "$sysroot/include"
  install -m 644 "$work/libjpeg.a" "$jpeg_result.tmp"
  install -m 644 "$source/jpeglib.h" "$source/jmorecfg.h" "$source/jerror.h" \
    "$work/jconfig.h" "$sysroot/include/"
  # Renamed last, so an interrupted build is never mistaken for a finished one.
  mv "$jpeg_result.tmp" "$jpeg_result"
}

command -v i686-w64-mingw32-g++-posix >/dev/null ||
  fail "mingw-w64 is not installed (run tools/install-deps.sh)"
mkdir -p "$third_party" "$sysroot"
if [ -f "$jpeg_result" ]; then
  exit 0
fi
build_jpeg
