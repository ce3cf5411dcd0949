#!/usr/bin/env python3
"""Turns the files run-windows-benchmarks.sh wrote into the Windows table of BENCHMARKS.md.

    report.py RESULTS_DIR > table.md

Whole-process ratios are the median of each round's ratio (a round runs the
program and the bare window back to back); every other figure is a median
over the run's repetitions. The send click is compared with the Linux
program's figure in BENCHMARKS.md (row 4), which is thread CPU time; the
Windows click is wall time (wine's thread CPU times come in 10 ms ticks).
"""

import json
import math
import statistics
import sys
from pathlib import Path

STARTUP_RATIO = 1.2
MEMORY_RATIO = 1.2
CLICK_LIMIT_US = 5000
LINEAR_EXPONENT = 1.15  # growth from 1,000 to 10,000 entries, allowing for noise
# The Linux program's send click at 10,000 entries (BENCHMARKS.md, row 4).
LINUX_CLICK_US = {"handler_us": 3585, "click_and_repaint_us": 5103}


def load_json(path):
    return json.loads(path.read_text()) if path.exists() else None


def verdict(ok):
    return "met" if ok else "**missed**"


def round_ratio(runs, field):
    return statistics.median(a / b for a, b in zip(runs["program"][field], runs["bare"][field]))


def frame_log(out, name):
    path = out / name
    if not path.exists():
        return []
    return [float(line) for line in path.read_text().split() if line]


def startup_rows(out):
    runs = load_json(out / "startup.json")
    if not runs:
        return ["| W1 | start-up to the first painted frame and exit | not run | | | <= 1.2 | **not run** |"]
    program = statistics.median(runs["program"]["wall_ms"])
    bare = statistics.median(runs["bare"]["wall_ms"])
    cpu_p = statistics.median(runs["program"]["cpu_ms"])
    cpu_b = statistics.median(runs["bare"]["cpu_ms"])
    ratio = round_ratio(runs, "wall_ms")
    rows = [f"| W1 | start-up to the first painted frame and exit, whole `wine` process (wall) | {program:.1f} ms "
            f"| bare Win32 window {bare:.1f} ms | **{ratio:.2f}** (CPU {cpu_p:.1f} / {cpu_b:.1f} ms: "
            f"{round_ratio(runs, 'cpu_ms'):.2f}; {len(runs['program']['wall_ms'])} rounds) "
            f"| <= {STARTUP_RATIO} | {verdict(ratio <= STARTUP_RATIO)} |"]
    inside_p = frame_log(out, "startup.program-frames.txt")
    inside_b = frame_log(out, "startup.bare-frames.txt")
    if inside_p and inside_b:
        p, b = statistics.median(inside_p), statistics.median(inside_b)
        rows.append(f"| W1 | (diagnosis) from WinMain to the first painted frame, inside the process | {p:.1f} ms "
                    f"| bare Win32 window {b:.1f} ms | {p / b:.2f} (difference {p - b:.1f} ms) | | |")
    return rows


STEP_NAMES = {
    "first_window": "the process's first window (wine's window system, paid by the bare window too)",
    "rich_edit": "loading riched20.dll and what it brings",
    "song_text": "the first text in the Song face",
    "load_window": "LoadWindow: the window, its 28 controls, their pictures, the first show",
    "creating": "within it, from the first window made to the last (29 windows)",
    "after_last": "within it, after the last window made (parents, stacking, showing, activation)",
    "to_first_frame": "from LoadWindow's return to the first painted frame",
    "total": "from WinMain to the first painted frame, all of the above",
}


def step_rows(out):
    path = out / "startup-steps.txt"
    if not path.exists():
        return []
    values = {}
    for line in path.read_text().splitlines():
        words = line.split()
        for name, value in zip(words[::2], words[1::2]):
            try:
                values.setdefault(name, []).append(float(value))
            except ValueError:
                pass
    rows = []
    for name, what in STEP_NAMES.items():
        if name in values:
            rows.append(f"| W1 | (diagnosis, start-up step by step) {what} | {statistics.median(values[name]):.1f} ms "
                        f"| | {len(values[name])} runs | | |")
    return rows


def memory_rows(out):
    runs = load_json(out / "memory.json")
    if not runs:
        return ["| W2 | peak memory at rest | not run | | | <= 1.2 | **not run** |"]
    program = statistics.median(runs["program"]["max_rss_kb"]) / 1024
    bare = statistics.median(runs["bare"]["max_rss_kb"]) / 1024
    ratio = round_ratio(runs, "max_rss_kb")
    return [f"| W2 | peak working set, shown and 1 s at rest (the `wine` process's ru_maxrss, its VmHWM) "
            f"| {program:.1f} MiB | bare Win32 window {bare:.1f} MiB | **{ratio:.3f}** "
            f"(difference {program - bare:.1f} MiB; {len(runs['program']['max_rss_kb'])} rounds) "
            f"| <= {MEMORY_RATIO} | {verdict(ratio <= MEMORY_RATIO)} |"]


def posting_rows(out):
    results = load_json(out / "posting.json")
    sizes = {entry["entries"]: entry for entry in (results or {}).get("sizes", [])}
    if 10000 not in sizes or 1000 not in sizes or 0 not in sizes:
        return ["| W3 | send click at 10,000 entries | not run | | | < 5 ms | **not run** |"]
    rows = []
    for field, what in (("handler_us", "send click, handler"), ("click_and_repaint_us", "send click with its repaint")):
        times = {size: statistics.median(entry[field]) for size, entry in sorted(sizes.items())}
        per_size = ", ".join(f"{size:,}: {t:.0f} us" for size, t in times.items())
        growth1000, growth10000 = times[1000] - times[0], times[10000] - times[0]
        exponent = math.log10(growth10000 / growth1000) if growth1000 > 0 and growth10000 > 0 else float("nan")
        at = times[10000]
        linux = LINUX_CLICK_US[field]
        rows.append(f"| W3 | {what} (wall time) | {per_size} | Linux program at 10,000: {linux / 1000:.2f} ms "
                    f"| at 10,000: **{at / 1000:.2f} ms**, **{at / linux:.1f}x** Linux; growth exponent "
                    f"1,000 -> 10,000: {exponent:.2f} | < 5 ms; <= linear "
                    f"| {verdict(at < CLICK_LIMIT_US)} (5 ms); {verdict(exponent <= LINEAR_EXPONENT)} (linear) |")
    for step in sizes[10000].get("steps", []):
        rows.append(f"| W3 | (diagnosis, 10,000 entries) {step['step']} | {statistics.median(step['us']):.0f} us "
                    f"| 0 entries: {statistics.median(next(s['us'] for s in sizes[0]['steps'] if s['step'] == step['step'])):.0f} us "
                    f"| | | |")
    return rows


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    out = Path(sys.argv[1])
    lines = ["| row | what | measured | reference (same run) | figure | target | verdict |",
             "|---|---|---|---|---|---|---|"]
    lines += startup_rows(out)
    lines += step_rows(out)
    lines += memory_rows(out)
    lines += posting_rows(out)
    machine = out / "machine.txt"
    if machine.exists():
        lines += ["", "```", machine.read_text().rstrip(), "```"]
    print("\n".join(lines))
    return 0


if __name__ == "__main__":
    sys.exit(main())
