#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need, for
# Linux and for the 32-bit Windows build (mingw-w64, run under wine32).
# Idempotent: apt-get runs only when something is missing, and the package
# lists are refreshed only then.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config make
  qt6-base-dev qt6-qpa-plugins libqt6test6 libxcb1-dev
  libjpeg62-turbo-dev libpng-dev libcurl4-openssl-dev
  libgtest-dev libgmock-dev libbenchmark-dev libgif-dev
  fonts-arphic-uming
  xvfb xauth openbox xdotool imagemagick x11-utils xclip
  clang-14 libclang-rt-14-dev
  python3 valgrind
  # make bench: the reference tools that decode-picture is timed against.
  libjpeg-turbo-progs giflib-tools hyperfine
  # The Windows build: the posix thread model gives std::thread and std::mutex.
  g++-mingw-w64-i686-posix nasm dpkg-dev libz-mingw-w64-dev
  wine wine32:i386
  locales
)

# The Windows suites run with code page 936, which wine takes from this locale.
locale_name=zh_CN.UTF-8
# tools/build-win32-libs.sh fetches the sources of libjpeg-turbo and libpng
# with apt-get source.
source_list=/etc/apt/sources.list.d/chatmock-deb-src.sources

missing_packages() {
  local package
  for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
      echo "$package"
    fi
  done
}

has_i386() {
  dpkg --print-foreign-architectures | grep -qx i386
}

has_deb_src() {
  grep -rqsE '^[[:space:]]*(deb-src[[:space:]]|Types:.*deb-src)' \
    /etc/apt/sources.list /etc/apt/sources.list.d/
}

has_locale() {
  locale -a 2>/dev/null | grep -qix 'zh_CN\.utf-\?8'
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

generate_locale() {
  if ! grep -qE "^[[:space:]]*$locale_name[[:space:]]+UTF-8" /etc/locale.gen 2>/dev/null; then
    echo "$locale_name UTF-8" | "${sudo[@]}" tee -a /etc/locale.gen >/dev/null
  fi
  "${sudo[@]}" locale-gen
}

mapfile -t missing < <(missing_packages)
need_i386=$(has_i386 || echo yes)
need_src=$(has_deb_src || echo yes)
need_locale=$(has_locale || echo yes)
if [ ${#missing[@]} -eq 0 ] && [ -z "$need_i386" ] && [ -z "$need_src" ] && [ -z "$need_locale" ]; then
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  sudo=()
elif command -v sudo >/dev/null 2>&1; then
  sudo=(sudo)
else
  echo "Something is missing (packages: ${missing[*]:-none}; i386: ${need_i386:-ok};" \
       "deb-src: ${need_src:-ok}; $locale_name: ${need_locale:-ok})" \
       "and neither root nor sudo is available." >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive

if [ -n "$need_i386" ]; then
  echo "Enabling the i386 architecture (for wine32)"
  "${sudo[@]}" dpkg --add-architecture i386
fi
if [ -n "$need_src" ]; then
  echo "Adding a deb-src entry: $source_list"
  write_deb_src
fi
if [ ${#missing[@]} -gt 0 ] || [ -n "$need_i386" ] || [ -n "$need_src" ]; then
  "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=300 update -q
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=300 install -y -q --no-install-recommends "${missing[@]}"
fi
if ! has_locale; then
  echo "Generating the $locale_name locale"
  generate_locale
fi
