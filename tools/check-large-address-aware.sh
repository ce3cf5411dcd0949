#!/usr/bin/env bash
# Fails unless every given program is marked large-address-aware: a 32-bit
# program gets the whole 4 GB of address space on 64-bit Windows only with
# that mark in its file header, and 2 GB without it.
#
#   tools/check-large-address-aware.sh program.exe...
set -euo pipefail
# objdump's words are translated under other locales; the field is read by
# its English name.
export LC_ALL=C LANGUAGE=

readonly objdump=${OBJDUMP:-i686-w64-mingw32-objdump}
readonly large_address_aware=0x0020  # IMAGE_FILE_LARGE_ADDRESS_AWARE

# The file header's Characteristics word, in hex without 0x; empty when absent.
characteristics_of() {
  "$objdump" -p "$1" | sed -n 's/^Characteristics[[:space:]]\{1,\}0x\([0-9a-fA-F]\{1,\}\).*/\1/p' | head -n 1
}

status=0
for program in "$@"; do
  characteristics=$(characteristics_of "$program")
  if [ -z "$characteristics" ]; then
    echo "$program: no file header characteristics found" >&2
    status=1
  elif (( (16#$characteristics & large_address_aware) == 0 )); then
    echo "$program: not large-address-aware (characteristics 0x$characteristics)" >&2
    status=1
  fi
done
exit "$status"
