#!/usr/bin/env bash
# Runs the Windows program's benchmarks under wine and writes the results,
# and the table made from them, to WINDOWS_BUILD_DIR/bench-results.
#
#   bench/run-windows-benchmarks.sh LINUX_BUILD_DIR WINDOWS_BUILD_DIR
#
# The Windows executables come from the chatmock_win32_benchmarks target of
# the Windows build; the whole processes are timed by the Linux build's
# chatmock_bench_processes (make bench builds both first). Everything runs
# on a private Xvfb with openbox (without a window manager wine waits two
# seconds for each window it takes down), in the Windows build's window
# prefix (tools/wine-run.sh --gui), with one wine session kept up for all
# the runs: its server, and its desktop held by a keeper process, as a
# Windows desktop is before any program starts. Takes about two minutes.
set -euo pipefail

if [ $# -ne 2 ]; then
  echo "usage: $0 LINUX_BUILD_DIR WINDOWS_BUILD_DIR" >&2
  exit 2
fi
linux_build=$(cd "$1" && pwd)
windows_build=$(cd "$2" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
tools=$(cd "$here/../tools" && pwd)
processes=$linux_build/bench/chatmock_bench_processes
bin=$windows_build/bench
out=$windows_build/bench-results
rm -rf "$out"
mkdir -p "$out"

startup_runs=20
memory_runs=5
steps_runs=10
rest_ms=1000
posting_clicks=60
process_timeout_ms=60000
posting_timeout_s=900

failed=0
step() { echo "== $*" >&2; }
load_average() { cut -d' ' -f1-3 /proc/loadavg; }

for tool in wine Xvfb openbox; do
  command -v "$tool" > /dev/null || { echo "no $tool: the Windows rows are left out" >&2; exit 1; }
done
# The process runner takes the executable's path.
wine=$(command -v wine)

# The prefix is made once, without a display; later runs reuse it.
"$tools/wine-run.sh" --gui --prepare "$windows_build/chatmock.exe"
export WINEPREFIX=$windows_build/wine-e2e
export WINEARCH=win32 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LC_ALL=zh_CN.UTF-8
export FONTCONFIG_FILE=$tools/wine-fonts.conf

xvfb=
openbox_pid=
keeper=
# Everything started here is ended by its process id, the wine session by
# its own server.
finish() {
  local pid
  if [ -n "$keeper" ]; then kill "$keeper" 2> /dev/null || true; fi
  wineserver -k 2> /dev/null || true
  for pid in $openbox_pid $xvfb; do kill "$pid" 2> /dev/null || true; done
  for pid in $keeper $openbox_pid $xvfb; do wait "$pid" 2> /dev/null || true; done
}
trap finish EXIT

# XVFB_DISPLAY=N asks for display :N; by default Xvfb picks a free one.
display_file=$out/xvfb.display
if [ -n "${XVFB_DISPLAY:-}" ]; then
  echo "$XVFB_DISPLAY" > "$display_file"
  Xvfb ":$XVFB_DISPLAY" -screen 0 1280x1024x24 -nolisten tcp 2> "$out/xvfb.log" &
  sleep 1
else
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3> "$display_file" 2> "$out/xvfb.log" &
fi
xvfb=$!
for _ in $(seq 50); do
  [ -s "$display_file" ] && break
  sleep 0.1
done
[ -s "$display_file" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$display_file")"
openbox > "$out/openbox.log" 2>&1 &
openbox_pid=$!
sleep 1

# A session of its own for the runs: the server stays up between them.
wineserver -k 2> /dev/null || true
wineserver -w
wineserver -p
wine "$bin/chatmock_bench_session_keeper.exe" > /dev/null 2>&1 &
keeper=$!
sleep 2

{
  echo "nproc: $(nproc)"
  echo "cpu: $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')"
  echo "kernel: $(uname -r)"
  echo "wine: $(wine --version)"
  echo "mingw: $(i686-w64-mingw32-g++-posix -dumpversion 2>/dev/null || echo unknown)"
  echo "commit: $(git -C "$here" rev-parse --short HEAD 2>/dev/null || echo unknown)"
  echo "uncommitted program files: $(git -C "$here/.." status --short -- app pictures transcript captions 2>/dev/null | awk '{print $2}' | tr '\n' ' ')"
  echo "load before: $(load_average)"
} > "$out/machine.txt"

# Windows paths for what the programs write themselves.
windows_path() { winepath -w "$1" 2> /dev/null; }

# The program and the bare window, alternating, each run a whole `wine`
# process; each appends its in-process time to its first frame to a log.
run_processes() {
  local runs=$1 json=$2
  shift 2
  local program_log=$out/$(basename "$json" .json).program-frames.txt
  local bare_log=$out/$(basename "$json" .json).bare-frames.txt
  : > "$program_log"
  : > "$bare_log"
  "$processes" "$runs" $process_timeout_ms "$out/$json" \
      program "$wine" "$bin/chatmock_bench_first_frame.exe" "--frame-log=$(windows_path "$program_log")" "$@" --- \
      bare "$wine" "$bin/chatmock_bench_bare_window.exe" "--frame-log=$(windows_path "$bare_log")" "$@" || failed=1
}

step "Windows start-up to the first frame (${startup_runs} runs each)"
run_processes $startup_runs startup.json
step "Windows memory at rest (${memory_runs} runs each)"
run_processes $memory_runs memory.json --rest-ms=$rest_ms
step "Windows start-up step by step (${steps_runs} runs)"
for _ in $(seq $steps_runs); do
  timeout 60 wine "$bin/chatmock_bench_startup_steps.exe" --warm >> "$out/startup-steps.txt" 2>&1 || failed=1
done
step "Windows send click (${posting_clicks} clicks each way and size)"
timeout $posting_timeout_s wine "$bin/chatmock_bench_posting.exe" "$(windows_path "$out/posting.json")" \
    $posting_clicks > "$out/posting.txt" 2>&1 || failed=1

echo "load after: $(load_average)" >> "$out/machine.txt"
python3 "$here/win32/report.py" "$out" > "$out/table.md"
cat "$out/table.md"
if [ $failed -ne 0 ]; then
  echo "some Windows benchmark failed; see $out" >&2
  exit 1
fi
