#!/usr/bin/env bash
# Runs a 32-bit Windows program under wine in a prefix of the build's own.
#
#   tools/wine-run.sh [--gui] <build folder>/.../program.exe [arguments...]
#   tools/wine-run.sh --gui --prepare <build folder>/.../program.exe
#   tools/wine-run.sh --gui --stop <build folder>/.../program.exe
#
# ctest calls this for every Windows suite (it is the toolchain's
# CMAKE_CROSSCOMPILING_EMULATOR). The prefix is <build folder>/wine, where the
# build folder is the nearest folder above the program that holds a
# CMakeCache.txt; a user's ~/.wine or WINEPREFIX is never touched. The first
# run creates the prefix under a lock, so suites started in parallel wait for
# it instead of racing; later runs reuse it.
#
# The locale is zh_CN.UTF-8 (ANSI code page 936) unless CHATMOCK_WINE_LOCALE
# names another, such as en_US.UTF-8 (code page 1252): the program speaks
# UTF-16 to Windows, so its suites pass under either. The display
# is cleared: the suites must not depend on, or show anything on, whatever X
# server the caller happens to use. The prefix uses wine's null graphics
# driver, chosen when it is made: the suites that make windows of their own
# (tests/win32) get windows that paint into memory, which no driver at all
# would refuse, and suites running side by side all see the same driver.
#
# --gui is for the window program on the caller's DISPLAY (the end-to-end
# suites): it runs in a prefix of its own, <build folder>/wine-e2e, so that a
# window session never shares a wineserver with the console suites, and that
# prefix maps the Song faces the program asks for (SimSun, 宋体) to the
# installed one, draws text unsmoothed (tools/wine-fonts.conf) and has the
# system colours of a Windows 7 desktop instead of wine's own theme colours;
# a program that crashes ends with wine's report on its output instead of
# leaving wine's crash dialog on the display. --prepare only makes
# the prefix, which takes far longer than a program's start, and returns.
# --stop ends the prefix's wine session (the server and wine's own helper
# processes, which outlive the program and keep the display they started on),
# so that the next program starts a fresh one.
set -euo pipefail

readonly locale_name=${CHATMOCK_WINE_LOCALE:-zh_CN.UTF-8}
# Seconds to wait for another run that is creating the prefix.
readonly prefix_lock_timeout=300
# The Song face of fonts-arphic-uming, found through fontconfig.
readonly song_face="AR PL UMing CN"
readonly song_names=(SimSun 宋体)
readonly font_substitutes='HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes'
# The system colours that the program's controls are drawn with, as a
# Windows 7 desktop has them (wine's own theme has ButtonFace 245 245 245...).
readonly desktop_settings='REGEDIT4

[HKEY_CURRENT_USER\Control Panel\Colors]
"ButtonFace"="240 240 240"
"ButtonShadow"="160 160 160"
"ButtonDkShadow"="105 105 105"
"ButtonLight"="227 227 227"
"ButtonHilight"="255 255 255"
"ButtonText"="0 0 0"
"GrayText"="109 109 109"
"Window"="255 255 255"
"WindowText"="0 0 0"
"WindowFrame"="100 100 100"
"Hilight"="51 153 255"
"HilightText"="255 255 255"
"Menu"="240 240 240"
"MenuBar"="240 240 240"
"MenuHilight"="51 153 255"
"MenuText"="0 0 0"
"InfoWindow"="255 255 225"
"InfoText"="0 0 0"

[HKEY_CURRENT_USER\Software\Wine\WineDbg]
"ShowCrashDialog"=dword:00000000
'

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

# The window program's texts are drawn in the Song face; without it wine
# picks some other face and every Chinese text looks different.
map_song_faces() {
  local name
  fc-list "$song_face" family | grep -q . ||
    fail "the font \"$song_face\" is not installed (run tools/install-deps.sh)"
  for name in "${song_names[@]}"; do
    wine reg add "$font_substitutes" /v "$name" /t REG_SZ /d "$song_face" /f >/dev/null 2>&1 ||
      fail "could not map $name to $song_face in $WINEPREFIX"
  done
}

set_desktop() {
  local file=$WINEPREFIX/drive_c/chatmock-desktop.reg
  printf '%s' "$desktop_settings" >"$file"
  wine regedit /S 'C:\chatmock-desktop.reg' >/dev/null 2>&1 ||
    fail "could not set the system colours in $WINEPREFIX"
  rm -f "$file"
}

# wine reads the driver when a session starts; the prefix is made in a
# session of its own, ended before any suite runs.
use_null_driver() {
  wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /t REG_SZ /d null /f >/dev/null 2>&1 ||
    fail "could not choose the null graphics driver in $WINEPREFIX"
}

# Makes the prefix once. A marker written last tells a complete prefix from
# one that a killed run left half made; such a one is made again. It is made
# with no display, so that nothing of wine's own shows on the caller's.
ensure_prefix() {
  local prefix=$1 gui=$2
  local marker=$prefix/.chatmock-ready${gui:+-e2e}
  [ -n "$gui" ] || marker=$prefix/.chatmock-ready-null-driver
  [ -f "$marker" ] && return 0
  exec {lock}>"$prefix.lock"
  flock -w "$prefix_lock_timeout" "$lock" || fail "timed out waiting for $prefix.lock"
  if [ ! -f "$marker" ]; then
    rm -rf "$prefix"
    (
      unset DISPLAY WAYLAND_DISPLAY
      wineboot -i >/dev/null 2>&1 || fail "wineboot could not create $prefix"
      if [ -n "$gui" ]; then
        map_song_faces
        set_desktop
      else
        use_null_driver
      fi
      wineserver -w
    )
    touch "$marker"
  fi
  exec {lock}>&-
}

gui=
action=run
while [ $# -ge 1 ]; do
  case $1 in
    --gui) gui=yes ;;
    --prepare) action=prepare ;;
    --stop) action=stop ;;
    *) break ;;
  esac
  shift
done

[ $# -ge 1 ] || fail "usage: wine-run.sh [--gui [--prepare | --stop]] program.exe [arguments...]"
[ "$action" = run ] || [ -n "$gui" ] || fail "--prepare and --stop go with --gui"
[ -f "$1" ] || fail "no such program: $1"
command -v wine >/dev/null || fail "wine is not installed (run tools/install-deps.sh)"
# Without the locale wine silently falls back to another code page, and a run
# meant for one locale would test another instead of failing here.
locale_pattern=$(printf '%s' "$locale_name" | sed 's/\./\\./; s/UTF-\{0,1\}8$/utf-\\?8/I')
locale -a 2>/dev/null | grep -qix "$locale_pattern" ||
  fail "the $locale_name locale is not generated (run tools/install-deps.sh)"
build=$(build_folder_of "$1") || fail "$1 is not inside a CMake build folder"

if [ -n "$gui" ]; then
  [ -n "${DISPLAY:-}" ] || [ "$action" != run ] || fail "--gui needs DISPLAY"
  export WINEPREFIX=$build/wine-e2e
  export FONTCONFIG_FILE=$(cd "$(dirname "$0")" && pwd)/wine-fonts.conf
else
  export WINEPREFIX=$build/wine
  unset DISPLAY WAYLAND_DISPLAY
fi
export WINEARCH=win32
export WINEDEBUG=-all
# No Mono or Gecko: the prefix would otherwise offer to download them.
export WINEDLLOVERRIDES="mscoree,mshtml="
export LC_ALL=$locale_name

case $action in
  stop)
    # No server running is the usual case, and not a failure.
    wineserver -k 2>/dev/null || true
    wineserver -w
    ;;
  prepare) ensure_prefix "$WINEPREFIX" "$gui" ;;
  run)
    ensure_prefix "$WINEPREFIX" "$gui"
    exec wine "$@"
    ;;
esac
