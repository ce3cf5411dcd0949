#!/usr/bin/env bash
# Runs a Win32 suite that makes windows of its own under wine with no X
# display: tools/wine-run.sh's console prefix, with wine's null graphics
# driver chosen, which keeps windows and paints them into memory (without a
# driver wine makes no window at all).
#
#   tests/win32/wine-run-windowed.sh <build folder>/.../suite.exe [arguments...]
#
# The driver is read when a wine session starts, so it is written in a
# session of its own that has ended before the suite starts.
set -euo pipefail

readonly drivers_key='HKCU\Software\Wine\Drivers'
readonly run=$(cd "$(dirname "$0")/../../tools" && pwd)/wine-run.sh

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

[ $# -ge 1 ] || { echo "usage: wine-run-windowed.sh suite.exe [arguments...]" >&2; exit 125; }
build=$(build_folder_of "$1") || { echo "$1 is not inside a CMake build folder" >&2; exit 125; }
prefix=$build/wine

if ! grep -qs '^"Graphics"="null"' "$prefix/user.reg"; then
  # Makes the prefix the way wine-run.sh makes it, then chooses the driver.
  "$run" "$1" --gtest_list_tests >/dev/null
  (
    export WINEPREFIX=$prefix WINEARCH=win32 WINEDEBUG=-all
    unset DISPLAY WAYLAND_DISPLAY
    wine reg add "$drivers_key" /v Graphics /t REG_SZ /d null /f >/dev/null 2>&1
    wineserver -w
  )
fi
exec "$run" "$@"
