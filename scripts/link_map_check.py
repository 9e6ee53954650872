#!/usr/bin/env python3
"""Which object files of src/ keep no code or data in the program.

Needs a build without unity batches whose program was linked with
  -ffunction-sections -fdata-sections -Wl,--gc-sections -Wl,-Map=quorvandel.map
(see src/app/wiring/README.md). Every object the linker dropped must be named
in the README's table of object files not in the program yet, and every
object named there must really be dropped. Prints each miss; exits 1 on any.

  link_map_check.py BUILD_DIR [MAP]"""
import collections
import glob
import os
import re
import sys

LISTED = re.compile(r"^\|\s*`(src/[^`]+\.cpp)`\s*\|")
SECTION = re.compile(r"^\s+0x[0-9a-f]+\s+(\d+)\s+\d+\s+(?:\S+\.a\()?CMakeFiles/[\w.-]+\.dir/(src/\S+?\.cpp)\.o\)?:")


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    build = sys.argv[1]
    mapfile = sys.argv[2] if len(sys.argv) > 2 else os.path.join(build, "quorvandel.map")
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    objects = set()
    for o in glob.glob(os.path.join(build, "CMakeFiles", "*.dir", "src", "**", "*.o"), recursive=True):
        objects.add(o.split(".dir/", 1)[1][:-2])
    if not objects:
        print(f"no object files of src/ under {build}: is it a build without unity batches?")
        return 2
    # The shared utility library is its own deliverable; the program loads it.
    objects = {o for o in objects if not o.startswith("src/qvnutils/")}
    kept = collections.Counter()
    with open(mapfile, errors="replace") as fh:
        for line in fh:
            m = SECTION.match(line)
            if m and int(m.group(1)) > 0:
                kept[m.group(2)] += 1
    dropped = {o for o in objects if kept[o] == 0}
    with open(os.path.join(root, "src", "app", "wiring", "README.md"), encoding="utf-8") as fh:
        listed = {m.group(1) for line in fh if (m := LISTED.match(line))}
    misses = 0
    for o in sorted(dropped - listed):
        print(f"{o} is not in the program and not on the list")
        misses += 1
    for o in sorted(listed & objects - dropped):
        print(f"{o} is in the program but still on the list")
        misses += 1
    for o in sorted(listed - objects):
        print(f"{o} is on the list but was not built")
        misses += 1
    print(f"{len(objects)} object files, {len(objects) - len(dropped)} in the program, {len(dropped)} not")
    return 1 if misses else 0


if __name__ == "__main__":
    sys.exit(main())
