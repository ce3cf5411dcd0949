#!/usr/bin/env bash
# Fails unless every given program is a 32-bit Windows program that imports
# only DLLs that come with Windows itself, so that it runs from a bare folder:
# a missing -static would bring in libstdc++-6.dll, libgcc_s_dw2-1.dll or
# libwinpthread-1.dll, a shared libjpeg libjpeg-62.dll.
#
#   tools/check-win32-imports.sh [--exactly DLL,DLL,...] program.exe...
#
# With --exactly, each program must import just those DLLs, no more and no
# fewer: for the program itself, whose other libraries load at first use.
set -euo pipefail
# objdump's words are translated under other locales, and a Turkish locale
# folds I to a dotless ı (or leaves it): the checks read the English words
# and fold names the same way whatever the caller's locale.
export LC_ALL=C LANGUAGE=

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

# The imported DLL names, lower case, one a line, sorted.
imports_of() {
  sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$1" | tr '[:upper:]' '[:lower:]' | sort -u
}

check_program() {
  local program=$1 exactly=$2 dump dll status=0 imports
  dump=$("$objdump" -p "$program") || { echo "$program: not a Windows program" >&2; return 1; }
  if ! grep -q 'file format pei-i386' <<<"$dump"; then
    echo "$program: not a 32-bit (i386) Windows program" >&2
    status=1
  fi
  imports=$(imports_of "$dump")
  if [ -z "$imports" ]; then
    echo "$program: no imported DLL found (objdump's output not understood?)" >&2
    return 1
  fi
  if [ -n "$exactly" ]; then
    local wanted
    wanted=$(tr ',' '\n' <<<"${exactly,,}" | sort -u)
    if [ "$imports" != "$wanted" ]; then
      echo "$program: imports $(paste -sd, <<<"$imports"); expected exactly $(paste -sd, <<<"$wanted")" >&2
      status=1
    fi
  fi
  while read -r dll; do
    if ! is_windows_dll "$dll"; then
      echo "$program: imports $dll, which does not come with Windows" >&2
      status=1
    fi
  done <<<"$imports"
  return $status
}

exactly=""
if [ "${1:-}" = "--exactly" ]; then
  [ $# -ge 2 ] || { echo "usage: check-win32-imports.sh [--exactly DLL,...] program.exe..." >&2; exit 2; }
  exactly=$2
  shift 2
fi
[ $# -ge 1 ] || { echo "usage: check-win32-imports.sh [--exactly DLL,...] program.exe..." >&2; exit 2; }
status=0
for program in "$@"; do
  check_program "$program" "$exactly" || status=1
done
[ $status -eq 0 ] && echo "$# program(s): 32-bit, Windows DLLs only${exactly:+, exactly $exactly}"
exit $status
