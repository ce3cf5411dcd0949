#!/usr/bin/env bash
# Fails unless every given program is a 32-bit Windows program that imports
# only DLLs that come with Windows itself, so that it runs from a bare folder:
# a missing -static would bring in libstdc++-6.dll, libgcc_s_dw2-1.dll or
# libwinpthread-1.dll, a shared libjpeg libjpeg-62.dll.
#
#   tools/check-win32-imports.sh program.exe...
set -euo pipefail

readonly objdump=${OBJDUMP:-i686-w64-mingw32-objdump}
# Lower case; api-ms-win-* sets are allowed as a group below.
readonly windows_dlls=(
  kernel32.dll user32.dll gdi32.dll advapi32.dll msvcrt.dll
  comctl32.dll comdlg32.dll shell32.dll shlwapi.dll ole32.dll oleaut32.dll
  riched20.dll wininet.dll ws2_32.dll winmm.dll version.dll imm32.dll
  uxtheme.dll msimg32.dll
)

is_windows_dll() {
  local name=${1,,} known
  [[ $name == api-ms-win-* ]] && return 0
  for known in "${windows_dlls[@]}"; do
    [ "$name" = "$known" ] && return 0
  done
  return 1
}

check_program() {
  local program=$1 dump dll status=0
  dump=$("$objdump" -p "$program") || { echo "$program: not a Windows program" >&2; return 1; }
  if ! grep -q 'file format pei-i386' <<<"$dump"; then
    echo "$program: not a 32-bit (i386) Windows program" >&2
    status=1
  fi
  while read -r dll; do
    if ! is_windows_dll "$dll"; then
      echo "$program: imports $dll, which does not come with Windows" >&2
      status=1
    fi
  done < <(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$dump")
  return $status
}

[ $# -ge 1 ] || { echo "usage: check-win32-imports.sh program.exe..." >&2; exit 2; }
status=0
for program in "$@"; do
  check_program "$program" || status=1
done
[ $status -eq 0 ] && echo "$# program(s): 32-bit, Windows DLLs only"
exit $status
