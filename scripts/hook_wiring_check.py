#!/usr/bin/env python3
"""Every hook variable a header of src/ declares (extern g...Hook, g...Hooks,
g...Proc) is either assigned somewhere in src/ or named on the waiting list in
src/app/wiring/README.md, never both.

A hook whose type is a struct of function pointers (or std::function) counts
member by member: a member is set by a non-null default in the struct or by an
assignment (`.member =`, `->member =`, a designated initialiser) in a src/
file that names the hook or its struct, as installers do. A struct hook with members still unset needs a bullet under
"### Installed in part", unless one of the README's tables lists it; a bullet
whose hook has every member set is stale. Members are matched by name within
those files, so a common name assigned there for another struct passes too.

Prints each miss; exits 1 on any. --members prints the unset members of every
struct hook instead.
"""
import os
import re
import sys

HOOK = r"g[A-Z]\w*(?:Hooks?|Proc)"
# Assigning one of these leaves the hook as unset as before.
EMPTY_VALUE = re.compile(r"\s*(nullptr|\{\}|T\w*\(\)|NULL)\s*$")
# The same, for a value cut off at its end (";", "," or "}").
EMPTY_HEAD = re.compile(r"\s*(?:(?:nullptr|NULL|\{\s*\}|T\w*(?:\(\s*\)|\{\s*\}))\s*)?[;,})]")
TABLE_ROW = re.compile(r"^\|\s*`(" + HOOK + r")`\s*\|")
PART_BULLET = re.compile(r"^-\s*`(" + HOOK + r")`\s*:")
COMMENT_OR_STRING = re.compile(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"', re.S)
STRUCT_START = re.compile(r"\b(?:struct|class)\s+(T\w+)\s*(?:final\s*)?(?::[^;{]*)?\{")
MEMBER_SET = re.compile(r"(?:\.|->)\s*(\w+)\s*=(?!=)")
IDENT_G_OR_T = re.compile(r"\b[gT][A-Z]\w*")


def strip_comments(text):
    return COMMENT_OR_STRING.sub(lambda m: m.group(0) if m.group(0)[0] == '"' else " ", text)


def read_sources(root):
    declared, types, headers, texts = {}, {}, [], []
    for dirpath, _, files in os.walk(os.path.join(root, "src")):
        for f in sorted(files):
            if not f.endswith((".cpp", ".h")):
                continue
            path = os.path.join(dirpath, f)
            with open(path, encoding="utf-8", errors="replace") as fh:
                text = fh.read()
            texts.append(text)
            if f.endswith(".h"):
                headers.append(text)
                rel = os.path.relpath(path, root)
                for m in re.finditer(r"extern\s+([^;]*?)\b(" + HOOK + r")\s*;", text):
                    declared[m.group(2)] = rel
                    if t := re.search(r"(\w+)\s*$", m.group(1)):
                        types[m.group(2)] = t.group(1)
                # Plain function pointers: "extern void (*gNameProc)(...);"
                for m in re.finditer(r"extern\s+[^;(]*\(\s*\*\s*(" + HOOK + r")\s*\)\s*\(", text):
                    declared[m.group(1)] = rel
    return declared, types, headers, texts


def assigned_hooks(blob):
    found = set()
    for m in re.finditer(r"\b(" + HOOK + r")((?:\.\w+)*)\s*=(?!=)\s*([^;]*)", blob):
        if not EMPTY_VALUE.match(m.group(3)):
            found.add(m.group(1))
    # A function pointer set where it is defined: "void (*gNameProc)(int) = &Run;"
    for m in re.finditer(r"\(\s*\*\s*(" + HOOK + r")\s*\)\s*\([^;{]*?\)\s*=(?!=)\s*([^;]*)", blob):
        if not EMPTY_VALUE.match(m.group(2)):
            found.add(m.group(1))
    # Handed by address to an installer (not "a & gX" nor "T& gX"), or stored atomically.
    for m in re.finditer(r"&\s*(" + HOOK + r")\b", blob):
        before = blob[m.start() - 1] if m.start() else " "
        if not (before.isalnum() or before in "_&)]"):
            found.add(m.group(1))
    for m in re.finditer(r"\b(" + HOOK + r")\s*\.\s*(?:store|exchange)\(", blob):
        found.add(m.group(1))
    return found


def split_top(body):
    """The struct body's declarations: split at ";" and after a closing "}"
    at the body's own level (member functions end without a ";")."""
    parts, depth, start = [], 0, 0
    for i, c in enumerate(body):
        if c in "({[":
            depth += 1
        elif c in ")}]":
            depth -= 1
            if c == "}" and depth == 0:
                parts.append(body[start:i + 1])
                start = i + 1
        elif c == ";" and depth == 0:
            parts.append(body[start:i])
            start = i + 1
    return parts


def top_level_split(decl, sep):
    """decl cut at the first sep outside brackets: (head, tail or None)."""
    depth = 0
    for i, c in enumerate(decl):
        if c in "({[<":
            depth += 1
        elif c in ")}]>":
            depth -= 1
        elif c == sep and depth == 0 and decl[i + 1:i + 2] != "=" and decl[i - 1:i] not in "=!<>":
            return decl[:i], decl[i + 1:]
    return decl, None


def callable_aliases(headers):
    names = set()
    for text in headers:
        for m in re.finditer(r"\busing\s+(T\w+)\s*=\s*([^;]*);", text):
            if re.search(r"\(\s*\*\s*\)|^\s*std::function\s*<", m.group(2)):
                names.add(m.group(1))
        for m in re.finditer(r"\btypedef\s+[^;]*?\(\s*\*\s*(T\w+)\s*\)\s*\(", text):
            names.add(m.group(1))
    return names


def callable_member(decl, aliases):
    """(name, default or "") when decl declares a function-pointer or
    std::function member, else None."""
    decl = re.sub(r"^\s*(?:(?:public|private|protected)\s*:\s*)*", "", decl).strip()
    if not decl or re.match(r"(?:struct|class|enum|union|using|typedef|friend|static|template)\b", decl):
        return None
    head, value = top_level_split(decl, "=")
    if m := re.match(r"[^(]*\(\s*\*\s*(\w+)\s*\)\s*\(", head):
        return m.group(1), (value or "").strip()
    if value is None and (b := re.search(r"\{(.*)\}\s*$", head, re.S)):
        head, value = head[:b.start()], b.group(1)
    head = head.strip()
    if re.search(r"\)\s*(?:const|noexcept|override|final|\s)*$", head):
        return None  # a member function
    if re.match(r"std::function\s*<", head) or \
            ((m := re.match(r"(?:const\s+)?(T\w+)\s+\w+$", head)) and m.group(1) in aliases):
        if name := re.search(r"(\w+)$", head):
            return name.group(1), (value or "").strip()
    return None


def struct_members(headers, aliases, wanted):
    """{struct name: [(member, set by default)]} for the structs in wanted."""
    found = {}
    for text in headers:
        if not any(m.group(1) in wanted for m in STRUCT_START.finditer(text)):
            continue
        text = strip_comments(text)
        for m in STRUCT_START.finditer(text):
            name = m.group(1)
            if name not in wanted or name in found:
                continue
            depth, i = 1, m.end()
            while depth and i < len(text):
                depth += {"{": 1, "}": -1}.get(text[i], 0)
                i += 1
            members = []
            for decl in split_top(text[m.end():i - 1]):
                if member := callable_member(decl, aliases):
                    members.append((member[0], bool(member[1]) and not EMPTY_VALUE.match(member[1])))
            if members:
                found[name] = members
    return found


def assigned_members(blob):
    found = set()
    for m in MEMBER_SET.finditer(blob):
        if not EMPTY_HEAD.match(blob, m.end()):
            found.add(m.group(1))
    return found


def members_set_per_hook(texts, types, structs):
    """{hook: members assigned in a file that names the hook or its struct}:
    installers name one of them ("auto& h = gXHooks;", "TXHooks& h")."""
    wanted = {n for n, t in types.items() if t in structs}
    names = wanted | {types[n] for n in wanted}
    found = {n: set() for n in wanted}
    for text in texts:
        named = set(IDENT_G_OR_T.findall(text)) & names
        if not named:
            continue
        members = assigned_members(text)
        for n in wanted:
            if n in named or types[n] in named:
                found[n] |= members
    return found


def readme_lists(path):
    """{section heading: [hook names]}: the table rows of each section, the
    bullets of "Installed in part"."""
    sections, heading = {}, ""
    if not os.path.exists(path):
        return sections
    with open(path, encoding="utf-8") as fh:
        for line in fh:
            if line.startswith("#"):
                heading = line.strip("# \n").lower()
            elif m := (PART_BULLET if heading.startswith("installed in part") else TABLE_ROW).match(line):
                sections.setdefault(heading, []).append(m.group(1))
    return sections


def main(argv):
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    declared, types, headers, texts = read_sources(root)
    assigned = assigned_hooks("\n".join(texts))
    sections = readme_lists(os.path.join(root, "src", "app", "wiring", "README.md"))
    in_part = {n for h, names in sections.items() if h.startswith("installed in part") for n in names}
    tabled = {n for h, names in sections.items() if not h.startswith("installed in part") for n in names}
    structs = struct_members(headers, callable_aliases(headers), set(types.values()))
    set_members = members_set_per_hook(texts, types, structs)
    unset = {name: [m for m, default in structs[types[name]] if not default and m not in set_members[name]]
             for name in set_members}

    if "--members" in argv:
        for name in sorted(unset):
            if unset[name]:
                total = len(structs[types[name]])
                state = "listed" if name in tabled else "in part" if name in assigned else "not installed"
                print(f"{name} ({state}, {len(unset[name])} of {total} unset): {', '.join(unset[name])}")
        return 0

    misses = 0

    def miss(text):
        nonlocal misses
        print(text)
        misses += 1

    for name in sorted(declared):
        where = f"{name} ({declared[name]})"
        if name not in assigned and name not in tabled:
            miss(f"{where} is never installed and not on the waiting list")
        elif name in assigned and name in tabled:
            miss(f"{where} is installed but still on the waiting list")
        elif name in assigned and unset.get(name) and name not in in_part:
            miss(f"{where} is installed in part but has no bullet under \"Installed in part\""
                 f" (unset: {', '.join(unset[name])})")
        elif name in in_part and name in unset and not unset[name]:
            miss(f"{where} is installed in full but still listed as in part")
    for name in sorted(tabled - set(declared)):
        miss(f"{name} is on the waiting list but no header declares it")
    for name in sorted(in_part - set(declared)):
        miss(f"{name} is listed as installed in part but no header declares it")
    for name in sorted(tabled & in_part):
        miss(f"{name} is both on a table and under \"Installed in part\"")
    if misses:
        print(f"{misses} hook(s) out of step with src/app/wiring/README.md", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
