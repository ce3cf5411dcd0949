#!/usr/bin/env bash
# Builds the libraries that the 32-bit Windows build needs and Debian does not
# package for mingw-w64, static, from Debian's own source packages (apt-get
# source, so the same versions and patches as the Linux build's):
# libjpeg-turbo (libjpeg62-turbo) and libpng (libpng16-16), the latter over
# the static zlib of Debian's libz-mingw-w64-dev.
#
#   tools/build-win32-libs.sh [build folder]      (default: build-win32)
#
# Sources and the library's build go to <build folder>/third_party, the
# result to <build folder>/sysroot, where the Windows configure finds it.
# A library whose installed result is already there is not built again.
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
build=$(mkdir -p "${1:-build-win32}" && cd "${1:-build-win32}" && pwd)
third_party=$build/third_party
sysroot=$build/sysroot
toolchain=$top/cmake/toolchain-mingw-i686.cmake
readonly jpeg_package=libjpeg-turbo
readonly jpeg_result=$sysroot/lib/libjpeg.a
readonly png_package=libpng1.6
readonly png_result=$sysroot/lib/libpng16.a
readonly mingw_prefix=/usr/i686-w64-mingw32
readonly mingw_zlib=$mingw_prefix/lib/libz.a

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

# A mirror can list a source version whose files it does not hold (a
# security update that only reached the index); the other listed versions are
# tried then, newest first.
fetch_older_source() {
  local package=$1 version
  for version in $(apt-cache showsrc "$package" | awk '/^Version:/ {print $2}' | sort -rVu); do
    echo "Trying $package $version" >&2
    (cd "$third_party" && apt-get source -q "$package=$version" >&2) && return 0
  done
  return 1
}

fetch_source() {
  local package=$1
  unpacked_source "$package" && return 0
  echo "Fetching the Debian source package $package" >&2
  # A half-unpacked tree from an interrupted run would shadow the fresh one.
  rm -rf "${third_party:?}/$package"-*/
  (cd "$third_party" && apt-get source -q "$package" >&2) || fetch_older_source "$package" ||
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

# zlib is linked from its static archive by path: the folder also holds the
# import library of zlib's DLL, which the program must not need.
build_png() {
  local source work=$third_party/$png_package-build
  [ -f "$mingw_zlib" ] || fail "mingw's zlib is not installed (run tools/install-deps.sh)"
  source=$(fetch_source "$png_package")
  echo "Building $png_package for i686-w64-mingw32 from $source"
  rm -rf "$work"
  cmake -S "$source" -B "$work" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$sysroot" \
    -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DPNG_FRAMEWORK=OFF -DSKIP_INSTALL_PROGRAMS=ON \
    -DZLIB_INCLUDE_DIR="$mingw_prefix/include" -DZLIB_LIBRARY="$mingw_zlib" \
    -DCMAKE_POSITION_INDEPENDENT_CODE=OFF >/dev/null
  cmake --build "$work" -j "$(nproc)" --target png_static
  install -d "$sysroot/lib" "$sysroot/include"
  install -m 644 "$source/png.h" "$source/pngconf.h" "$work/pnglibconf.h" "$sysroot/include/"
  install -m 644 "$work/libpng16.a" "$png_result.tmp"
  # Renamed last, so an interrupted build is never mistaken for a finished one.
  mv "$png_result.tmp" "$png_result"
}

command -v i686-w64-mingw32-g++-posix >/dev/null ||
  fail "mingw-w64 is not installed (run tools/install-deps.sh)"
mkdir -p "$third_party" "$sysroot"
[ -f "$jpeg_result" ] || build_jpeg
[ -f "$png_result" ] || build_png
