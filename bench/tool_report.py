"""The decode-picture tool's rows of the table, from run-tool-benchmark.sh's files.

Each figure is the median over rounds of that round's ratio (the four
commands of a round run back to back); wall time decides, CPU time is shown
beside it.
"""

import json
import statistics

TOOL_TARGETS = [
    # (program label, reference label, what, reference name, target)
    ("tool_jpeg", "djpeg", "decode-picture, whole process: JPEG 3000 x 2000 to PPM", "djpeg", 1.1),
    ("tool_gif", "gif2rgb", "decode-picture, whole process: GIF 2000 x 1500 to RGB", "gif2rgb -1", 1.0),
]


def _round_ratio(runs, field, label, reference):
    return statistics.median(a / b for a, b in zip(runs[label][field], runs[reference][field]))


def tool_rows(out):
    path = out / "tool.json"
    if not path.exists():
        return ["| 8 | decode-picture against djpeg and gif2rgb | not run | | | | **not run** |"]
    runs = json.loads(path.read_text())
    rows = []
    for label, reference, what, name, target in TOOL_TARGETS:
        ours = statistics.median(runs[label]["wall_ms"])
        theirs = statistics.median(runs[reference]["wall_ms"])
        ratio = _round_ratio(runs, "wall_ms", label, reference)
        cpu_ours = statistics.median(runs[label]["cpu_ms"])
        cpu_theirs = statistics.median(runs[reference]["cpu_ms"])
        cpu_ratio = _round_ratio(runs, "cpu_ms", label, reference)
        verdict = "met" if ratio <= target else "**missed**"
        rows.append(f"| 8 | {what} (wall, {len(runs[label]['wall_ms'])} rounds) | {ours:.1f} ms | {name} {theirs:.1f} ms "
                    f"| **{ratio:.2f}** (CPU {cpu_ours:.1f} / {cpu_theirs:.1f} ms: {cpu_ratio:.2f}) "
                    f"| <= {target} | {verdict} |")
    return rows
