#!/usr/bin/env python3
"""Every hook variable a header of src/ declares (extern g...Hook, g...Hooks,
g...Proc) is either assigned somewhere in src/ or named on the waiting list in
src/app/wiring/README.md, never both. Prints each miss; exits 1 on any."""
import os
import re
import sys

HOOK = r"g[A-Z]\w*(?:Hooks?|Proc)"
# Assigning one of these leaves the hook as unset as before.
EMPTY_VALUE = re.compile(r"\s*(nullptr|\{\}|T\w*\(\)|NULL)\s*$")
WAITING_ROW = re.compile(r"^\|\s*`(" + HOOK + r")`\s*\|")


def read_sources(root):
    declared, texts = {}, []
    for dirpath, _, files in os.walk(os.path.join(root, "src")):
        for f in sorted(files):
            if not f.endswith((".cpp", ".h")):
                continue
            path = os.path.join(dirpath, f)
            with open(path, encoding="utf-8", errors="replace") as fh:
                text = fh.read()
            texts.append(text)
            if f.endswith(".h"):
                for m in re.finditer(r"extern\s+[^;]*?\b(" + HOOK + r")\s*;", text):
                    declared[m.group(1)] = os.path.relpath(path, root)
                # Plain function pointers: "extern void (*gNameProc)(...);"
                for m in re.finditer(r"extern\s+[^;(]*\(\s*\*\s*(" + HOOK + r")\s*\)\s*\(", text):
                    declared[m.group(1)] = os.path.relpath(path, root)
    return declared, "\n".join(texts)


def assigned_hooks(blob):
    found = set()
    for m in re.finditer(r"\b(" + HOOK + r")((?:\.\w+)*)\s*=(?!=)\s*([^;]*)", blob):
        if not EMPTY_VALUE.match(m.group(3)):
            found.add(m.group(1))
    # A function pointer set where it is defined: "void (*gNameProc)(int) = &Run;"
    for m in re.finditer(r"\(\s*\*\s*(" + HOOK + r")\s*\)\s*\([^;{]*?\)\s*=(?!=)\s*([^;]*)", blob):
        if not EMPTY_VALUE.match(m.group(2)):
            found.add(m.group(1))
    # Handed by address to an installer, or stored atomically.
    for m in re.finditer(r"(?<![&\w)\]])&\s*(" + HOOK + r")\b|\b(" + HOOK + r")\s*\.\s*(?:store|exchange)\(", blob):
        found.add(m.group(1) or m.group(2))
    return found


def waiting_hooks(path):
    if not os.path.exists(path):
        return set()
    with open(path, encoding="utf-8") as fh:
        return {m.group(1) for line in fh if (m := WAITING_ROW.match(line))}


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    declared, blob = read_sources(root)
    assigned = assigned_hooks(blob)
    waiting = waiting_hooks(os.path.join(root, "src", "app", "wiring", "README.md"))
    misses = 0
    for name in sorted(declared):
        if name not in assigned and name not in waiting:
            print(f"{name} ({declared[name]}) is never installed and not on the waiting list")
            misses += 1
        elif name in assigned and name in waiting:
            print(f"{name} ({declared[name]}) is installed but still on the waiting list")
            misses += 1
    for name in sorted(waiting - set(declared)):
        print(f"{name} is on the waiting list but no header declares it")
        misses += 1
    if misses:
        print(f"{misses} hook(s) out of step with src/app/wiring/README.md", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
