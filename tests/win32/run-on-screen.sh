#!/usr/bin/env bash
# Runs a Windows suite that makes real windows: under wine (tools/wine-run.sh
# --gui) on a virtual screen of its own of the given size, without a window
# manager, and ends the wine session after it so that nothing of it stays
# bound to the screen that is gone.
#
#   run-on-screen.sh WIDTHxHEIGHT program.exe [arguments...]
set -euo pipefail

[ $# -ge 2 ] || { echo "usage: run-on-screen.sh WIDTHxHEIGHT program.exe [arguments...]" >&2; exit 2; }
readonly size=$1
shift
readonly wine_run=$(cd "$(dirname "$0")/../../tools" && pwd)/wine-run.sh

# The program's status is the suite's; the session is ended whatever it was.
xvfb-run --auto-servernum --server-args="-screen 0 ${size}x24 -nolisten tcp" \
  bash -c '"$0" --gui "$@"; status=$?; "$0" --gui --stop "$1"; exit $status' "$wine_run" "$@"
