#!/usr/bin/env python3
"""Fails when two folders of the program's code include each other, directly
or through other folders: the layers' arrows must point one way.

Usage: check-folder-layers.py ROOT [TOP ...]
Every folder below ROOT/TOP (app, pictures, transcript, captions by
default) is a node; a quoted #include of a file in another such folder is
an arrow. Suites (folders named tests) are not part of the program.
"""

import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
DEFAULT_TOPS = ("app", "pictures", "transcript", "captions")


def program_files(root, tops):
    for top in tops:
        for folder, subfolders, files in os.walk(os.path.join(root, top)):
            subfolders[:] = [name for name in subfolders if name != "tests"]
            for name in files:
                if name.endswith((".h", ".cpp")):
                    yield os.path.relpath(os.path.join(folder, name), root)


def folder_arrows(root, tops):
    arrows = {}
    for path in program_files(root, tops):
        source = os.path.dirname(path)
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as text:
            for line in text:
                match = INCLUDE.match(line)
                if not match or match.group(1).split("/")[0] not in tops:
                    continue
                target = os.path.dirname(match.group(1))
                if target != source:
                    arrows.setdefault(source, {}).setdefault(target, path)
    return arrows


def reachable(arrows, start):
    seen, stack = set(), [start]
    while stack:
        for target in arrows.get(stack.pop(), {}):
            if target not in seen:
                seen.add(target)
                stack.append(target)
    return seen


def main(argv):
    if len(argv) < 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    root, tops = argv[1], tuple(argv[2:]) or DEFAULT_TOPS
    arrows = folder_arrows(root, tops)
    reach = {folder: reachable(arrows, folder) for folder in arrows}
    tangled = sorted({tuple(sorted((a, b))) for a in reach for b in reach[a] if a != b and a in reach.get(b, ())})
    if not tangled:
        return 0
    print(f"{len(tangled)} pairs of folders include each other:")
    for a, b in tangled:
        print(f"  {a} <-> {b}")
    print("The arrows on those loops:")
    for source in sorted(arrows):
        for target, example in sorted(arrows[source].items()):
            if source in reach.get(target, ()):
                print(f"  {source} -> {target} (first in {example})")
    return 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
