#!/usr/bin/env bash
# The decode-picture tool as a whole process against the reference tools
# that do the same job: djpeg on a 3000 x 2000 JPEG, gif2rgb on a
# 2000 x 1500 GIF. The four commands run in turn, round after round, so a
# neighbour's burst hits them alike; report.py takes the median of each
# round's ratio.
#
#   bench/run-tool-benchmark.sh BUILD_DIR OUT_DIR [RUNS]
#
# Writes OUT_DIR/tool.json (every run), OUT_DIR/tool-same-work.txt (whether
# each pair wrote the same pixels) and the pictures to OUT_DIR/fixtures.
set -euo pipefail
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}  # the picture writer needs no display

if [ $# -lt 2 ] || [ $# -gt 3 ]; then
  echo "usage: $0 BUILD_DIR OUT_DIR [RUNS]" >&2
  exit 2
fi
build=$(cd "$1" && pwd)
out=$2
runs=${3:-40}
timeout_ms=30000
ppm_header_bytes=17  # "P6\n2000 1500\n255\n"

djpeg=$(command -v djpeg || true)
gif2rgb=$(command -v gif2rgb || true)
if [ -z "$djpeg" ] || [ -z "$gif2rgb" ]; then
  echo "no djpeg or gif2rgb (libjpeg-turbo-progs, giflib-tools): the tool row is left out" > "$out/tool.skipped"
  exit 0
fi

fixtures=$out/fixtures
mkdir -p "$fixtures"
# The outputs go to a RAM file system when there is one. On a disk, each
# command first waits for the writeback of the file its previous round left,
# which swamps the difference between the tools in noise.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
  written=$(mktemp -d /dev/shm/chatmock-tool.XXXXXX)
else
  written=$(mktemp -d "$out/tool-output.XXXXXX")
fi
trap 'rm -rf "$written"' EXIT
"$build/bench/chatmock_bench_tool_pictures" "$fixtures"
jpeg=$fixtures/large_photo.jpg
gif=$fixtures/large_still.gif
tool=$build/decode-picture

"$build/bench/chatmock_bench_processes" "$runs" $timeout_ms "$out/tool.json" \
    tool_jpeg "$tool" "$jpeg" "$written/tool.ppm" --- \
    djpeg "$djpeg" -outfile "$written/djpeg.ppm" "$jpeg" --- \
    tool_gif "$tool" "$gif" "$written/tool-gif.ppm" --- \
    gif2rgb "$gif2rgb" -1 -o "$written/gif2rgb.rgb" "$gif"

# The same work: djpeg writes the same PPM; gif2rgb writes the same pixels
# without the PPM header.
same() { if "$@" > /dev/null 2>&1; then echo same; else echo DIFFERENT; fi; }
{
  echo "outputs written to $(dirname "$written") ($(stat -f -c %T "$written" 2>/dev/null || echo unknown))"
  echo "$(same cmp "$written/tool.ppm" "$written/djpeg.ppm")    large_photo.jpg: decode-picture vs djpeg"
  echo "$(same cmp <(tail -c +$((ppm_header_bytes + 1)) "$written/tool-gif.ppm") "$written/gif2rgb.rgb")    large_still.gif: decode-picture vs gif2rgb -1"
} > "$out/tool-same-work.txt"
! grep -q DIFFERENT "$out/tool-same-work.txt"
