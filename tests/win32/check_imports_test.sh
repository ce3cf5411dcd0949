#!/usr/bin/env bash
# The import check against made-up objdump output: which lists it accepts,
# with and without --exactly; then against the real program under a Chinese
# locale, whose objdump speaks Chinese unless the check asks for English, and
# under a Turkish one, whose case folding differs.
#
#   check_imports_test.sh CHECK_SCRIPT PROGRAM.exe
set -euo pipefail
check=$1
program=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
cases=0

# A stand-in objdump that prints the dump of the file it is given.
cat >"$work/objdump" <<'STUB'
#!/usr/bin/env bash
cat "${@: -1}"
STUB
chmod +x "$work/objdump"

dump() {  # dump NAME DLL...
  local file="$work/$1.exe"
  shift
  { echo; echo "$file:     file format pei-i386"; echo; echo "The Import Tables (interpreted .idata section contents)"
    for dll in "$@"; do printf '\tDLL Name: %s\n' "$dll"; done; } >"$file"
  echo "$file"
}

expect() {  # expect EXIT_CODE DESCRIPTION ARGS...
  local wanted=$1 what=$2 got=0
  shift 2
  cases=$((cases + 1))
  OBJDUMP="$work/objdump" "$check" "$@" >/dev/null 2>&1 || got=$?
  if [ "$got" -ne "$wanted" ]; then
    echo "FAIL: $what: exit $got, expected $wanted"
    failures=$((failures + 1))
  fi
}

four=kernel32.dll,user32.dll,gdi32.dll,msvcrt.dll
expect 0 "the four DLLs, exactly" --exactly "$four" "$(dump four KERNEL32.dll USER32.dll GDI32.dll msvcrt.dll)"
expect 1 "WinINet imported beside them" --exactly "$four" \
  "$(dump wininet KERNEL32.dll USER32.dll GDI32.dll msvcrt.dll WININET.dll)"
expect 1 "the rich edit imported beside them" --exactly "$four" \
  "$(dump richedit KERNEL32.dll USER32.dll GDI32.dll msvcrt.dll RICHED20.dll)"
expect 1 "one of the four missing" --exactly "$four" "$(dump three KERNEL32.dll USER32.dll msvcrt.dll)"
expect 0 "a test program's Windows DLLs" "$(dump suite KERNEL32.dll USER32.dll comctl32.dll WININET.dll)"
expect 1 "a compiler runtime DLL" "$(dump runtime KERNEL32.dll libstdc++-6.dll)"
expect 1 "no import table read" "$(dump empty)"

# The real objdump under a Chinese locale, where it names the format in Chinese.
cases=$((cases + 1))
if LC_ALL=zh_CN.UTF-8 "$check" --exactly "$four" "$program" >/dev/null 2>"$work/zh.err"; then :; else
  echo "FAIL: under LC_ALL=zh_CN.UTF-8: $(cat "$work/zh.err")"
  failures=$((failures + 1))
fi

# A stub dump under a Turkish locale, made here, where bash folds I to a
# dotless ı and tr leaves it: GDI32.dll must still be gdi32.dll.
cases=$((cases + 1))
mkdir -p "$work/locales"
localedef -i tr_TR -f UTF-8 "$work/locales/tr_TR.UTF-8" >/dev/null 2>&1 || true
turkish=$(dump turkish KERNEL32.dll USER32.dll GDI32.dll msvcrt.dll)
if [ ! -d "$work/locales/tr_TR.UTF-8" ]; then
  echo "FAIL: localedef could not make tr_TR.UTF-8 (is the locales package installed?)"
  failures=$((failures + 1))
elif LOCPATH="$work/locales" LC_ALL=tr_TR.UTF-8 OBJDUMP="$work/objdump" \
     "$check" --exactly "$four" "$turkish" >/dev/null 2>"$work/tr.err"; then :; else
  echo "FAIL: under LC_ALL=tr_TR.UTF-8: $(cat "$work/tr.err")"
  failures=$((failures + 1))
fi

echo "$((cases - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]
