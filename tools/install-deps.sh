#!/usr/bin/env bash
# Installs the Debian packages that one of the Makefile's goals needs, and
# sets up the machine for it where a goal needs more than packages (the i386
# architecture for wine32, a deb-src entry, the locales the Windows program is tried under).
#
#   tools/install-deps.sh [GOAL]
#
#   run         build and start the Linux program (also make, make artwork)
#   test-linux  the Linux suites, end-to-end ones included
#   windows     cross-build the Windows program and its suites (no wine)
#   bench       the Linux and the Windows benchmarks
#   fuzz        the libFuzzer targets, built with clang
#   test, all   everything (the default): both platforms' suites and the above
#
# Idempotent and quiet: apt-get runs only when something is missing, and the
# package lists are refreshed only then.
set -euo pipefail

# The package groups, in the order they install; a package may stand in more
# than one.
readonly group_order=(build program suite-libraries display linux-tests windows-build wine
                      bench-tools fuzz)
declare -A packages_of
# Compilers and build tools, for every build.
packages_of[build]="cmake ninja-build g++ pkg-config make"
# The Linux program: Qt, the X11 client headers for the window title, the
# picture libraries, libcurl, and the Song face its Chinese texts are drawn in.
packages_of[program]="qt6-base-dev qt6-qpa-plugins libqt6test6 libxcb1-dev
  libjpeg62-turbo-dev libpng-dev libcurl4-openssl-dev fonts-arphic-uming"
# The Linux configure step declares the suites and the benchmarks, so it
# looks for their libraries even when only the program is built.
packages_of[suite-libraries]="libgtest-dev libgmock-dev libbenchmark-dev libgif-dev"
# A private X display with a window manager, and python3 for the scripts
# that drive it: the end-to-end suites, the input storm, the benchmarks.
packages_of[display]="xvfb openbox python3"
# The Linux suites' tools: xdotool drives the program, import and convert
# (imagemagick) take and read screenshots, xwininfo, xprop and xdpyinfo
# (x11-utils) and xkbcomp (x11-xkb-utils) ask the X server, xclip reads the
# clipboard; valgrind runs the long run.
packages_of[linux-tests]="xdotool imagemagick x11-utils x11-xkb-utils xclip valgrind"
# The Windows cross-build: mingw-w64 with the posix thread model (std::thread
# and std::mutex), nasm and dpkg-dev for tools/build-win32-libs.sh, which
# builds libjpeg-turbo and libpng from Debian's sources over mingw's static
# zlib; GoogleTest's sources come with libgtest-dev; the configure step
# wants python3 for the WinINet suites.
packages_of[windows-build]="g++-mingw-w64-i686-posix nasm dpkg-dev libz-mingw-w64-dev
  libgtest-dev python3"
# Running the Windows programs: wine32, the Song face it maps SimSun to
# (found with fc-list), xvfb-run and the xauth it needs for the suites that
# make real windows, locale-gen for the locales it runs under.
packages_of[wine]="wine wine32:i386 fonts-arphic-uming fontconfig xvfb xauth locales"
# make bench: the reference tools that decode-picture is timed against.
packages_of[bench-tools]="libjpeg-turbo-progs giflib-tools"
# make fuzz: clang and its libFuzzer runtime.
packages_of[fuzz]="clang-14 libclang-rt-14-dev"

# What a group needs of the machine beside its packages.
declare -A setup_of
# tools/build-win32-libs.sh fetches the sources with apt-get source.
setup_of[windows-build]="deb-src"
# wine32 is an i386 package; wine takes the ANSI code page from the locale.
setup_of[wine]="i386 locale"

# The groups each goal installs; test and all take every group.
declare -A groups_of
groups_of[run]="build program suite-libraries"
groups_of[test-linux]="build program suite-libraries display linux-tests"
groups_of[windows]="build windows-build"
groups_of[bench]="build program suite-libraries display bench-tools windows-build wine"
groups_of[fuzz]="build program suite-libraries fuzz"
groups_of[test]="${group_order[*]}"
groups_of[all]="${group_order[*]}"

# The suites run the Windows program under each of these: the Chinese one
# the program was made for (code page 936) and others whose code pages
# cannot hold its texts (1252, 950, 932), which it must draw the same.
readonly locale_names=(zh_CN.UTF-8 en_US.UTF-8 zh_TW.UTF-8 ja_JP.UTF-8)
readonly source_list=/etc/apt/sources.list.d/chatmock-deb-src.sources

usage() {
  echo "usage: $0 [run | test-linux | windows | bench | fuzz | test | all]" >&2
  exit 2
}

# The words of the given lists, each once, in their first order.
unique_words() {
  local word
  local -A seen=()
  # shellcheck disable=SC2048  # the lists are split into their words on purpose
  for word in $*; do
    [ -n "${seen[$word]:-}" ] && continue
    seen[$word]=1
    echo "$word"
  done
}

is_installed() {
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"
}

has_i386() {
  dpkg --print-foreign-architectures | grep -qx i386
}

has_deb_src() {
  grep -rqsE '^[[:space:]]*(deb-src[[:space:]]|Types:.*deb-src)' \
    /etc/apt/sources.list /etc/apt/sources.list.d/
}

# locale -a spells UTF-8 as utf8.
locale_generated() {
  locale -a 2>/dev/null | grep -qix "${1%.UTF-8}\.utf-\?8"
}

has_locale() {
  local name
  for name in "${locale_names[@]}"; do
    locale_generated "$name" || return 1
  done
}

# Whether the machine already has a setup step: i386, deb-src or locale.
has_setup() {
  case $1 in
    i386) has_i386 ;;
    deb-src) has_deb_src ;;
    locale) has_locale ;;
  esac
}

# The mirror that the machine already uses for ARCHIVE (debian or
# debian-security), so the sources come from the same places and suites as
# the binaries: apt-get source then picks the version that is installed.
mirror_of() {
  local archive=$1 uri
  uri=$(grep -rhsE "^[[:space:]]*URIs:.*/$archive/?\$" /etc/apt/sources.list.d/*.sources \
          | head -n 1 | awk '{print $2}')
  if [ -z "$uri" ]; then
    # One-line form, options such as [arch=amd64] allowed before the address.
    uri=$(grep -hsE "^[[:space:]]*deb[[:space:]].*/$archive/?[[:space:]]" /etc/apt/sources.list \
            /etc/apt/sources.list.d/*.list | head -n 1 \
            | awk '{for (i = 2; i <= NF; i++) if ($i ~ /^[a-z+]+:\/\//) {print $i; exit}}')
  fi
  echo "${uri:-http://deb.debian.org/$archive}"
}

write_deb_src() {
  local codename
  codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
  echo "Adding a deb-src entry: $source_list"
  "${sudo[@]}" tee "$source_list" >/dev/null <<EOF
Types: deb-src
URIs: $(mirror_of debian)
Suites: $codename $codename-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: $(mirror_of debian-security)
Suites: $codename-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
}

add_i386() {
  echo "Enabling the i386 architecture (for wine32)"
  "${sudo[@]}" dpkg --add-architecture i386
}

generate_locale() {
  local name
  echo "Generating the ${locale_names[*]} locales"
  for name in "${locale_names[@]}"; do
    if ! grep -qE "^[[:space:]]*${name}[[:space:]]+UTF-8" /etc/locale.gen 2>/dev/null; then
      echo "$name UTF-8" | "${sudo[@]}" tee -a /etc/locale.gen >/dev/null
    fi
  done
  "${sudo[@]}" locale-gen
}

apt() {
  "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=300 "$@"
}

[ $# -le 1 ] || usage
goal=${1:-all}
[ -n "${groups_of[$goal]:-}" ] || usage

groups=${groups_of[$goal]}
packages=()
setup=()
for group in $groups; do
  packages+=("${packages_of[$group]}")
  setup+=("${setup_of[$group]:-}")
done

missing=()
for package in $(unique_words "${packages[@]}"); do
  is_installed "$package" || missing+=("$package")
done
missing_setup=()
for step in $(unique_words "${setup[@]}"); do
  has_setup "$step" || missing_setup+=("$step")
done
if [ ${#missing[@]} -eq 0 ] && [ ${#missing_setup[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  sudo=()
elif command -v sudo >/dev/null 2>&1; then
  sudo=(sudo)
else
  echo "Something is missing for '$goal' (packages: ${missing[*]:-none};" \
       "set-up: ${missing_setup[*]:-none}) and neither root nor sudo is available." >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive

# The architecture and the source entry come first: the package lists must
# know them. The locale comes last: locale-gen is in the locales package.
needs() { [[ " ${missing_setup[*]} " == *" $1 "* ]]; }
needs i386 && add_i386
needs deb-src && write_deb_src
if [ ${#missing[@]} -gt 0 ] || needs i386 || needs deb-src; then
  apt update -q
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing for '$goal': ${missing[*]}"
  apt install -y -q --no-install-recommends "${missing[@]}"
fi
needs locale && generate_locale
exit 0
