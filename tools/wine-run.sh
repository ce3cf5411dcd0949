#!/usr/bin/env bash
# Runs a 32-bit Windows program under wine in a prefix of the build's own.
#
#   tools/wine-run.sh <build folder>/.../program.exe [arguments...]
#
# ctest calls this for every Windows suite (it is the toolchain's
# CMAKE_CROSSCOMPILING_EMULATOR). The prefix is <build folder>/wine, where the
# build folder is the nearest folder above the program that holds a
# CMakeCache.txt; a user's ~/.wine or WINEPREFIX is never touched. The first
# run creates the prefix under a lock, so suites started in parallel wait for
# it instead of racing; later runs reuse it.
#
# The locale is zh_CN.UTF-8, so the ANSI code page is 936 (GBK). The display
# is cleared: the suites are console programs and must not depend on, or show
# anything on, whatever X server the caller happens to use.
set -euo pipefail

readonly locale_name=zh_CN.UTF-8
# Seconds to wait for another run that is creating the prefix.
readonly prefix_lock_timeout=300

fail() {
  echo "wine-run: $*" >&2
  exit 125
}

build_folder_of() {
  local dir
  dir=$(cd "$(dirname "$1")" && pwd)
  while [ "$dir" != / ]; do
    if [ -f "$dir/CMakeCache.txt" ]; then
      echo "$dir"
      return 0
    fi
    dir=$(dirname "$dir")
  done
  return 1
}

# Makes the prefix once. A marker written last tells a complete prefix from
# one that a killed run left half made; such a one is made again.
ensure_prefix() {
  local prefix=$1
  local marker=$prefix/.chatmock-ready
  [ -f "$marker" ] && return 0
  exec {lock}>"$prefix.lock"
  flock -w "$prefix_lock_timeout" "$lock" || fail "timed out waiting for $prefix.lock"
  if [ ! -f "$marker" ]; then
    rm -rf "$prefix"
    wineboot -i >/dev/null 2>&1 || fail "wineboot could not create $prefix"
    wineserver -w
    touch "$marker"
  fi
  exec {lock}>&-
}

[ $# -ge 1 ] || fail "usage: wine-run.sh program.exe [arguments...]"
[ -f "$1" ] || fail "no such program: $1"
command -v wine >/dev/null || fail "wine is not installed (run tools/install-deps.sh)"
# Without the locale wine silently falls back to a Western code page, and
# every GBK text would come out wrong instead of failing here.
locale -a 2>/dev/null | grep -qix 'zh_CN\.utf-\?8' ||
  fail "the $locale_name locale is not generated (run tools/install-deps.sh)"
build=$(build_folder_of "$1") || fail "$1 is not inside a CMake build folder"

export WINEPREFIX=$build/wine
export WINEARCH=win32
export WINEDEBUG=-all
# No Mono or Gecko: the prefix would otherwise offer to download them.
export WINEDLLOVERRIDES="mscoree,mshtml="
export LC_ALL=$locale_name
unset DISPLAY WAYLAND_DISPLAY

ensure_prefix "$WINEPREFIX"
exec wine "$@"
