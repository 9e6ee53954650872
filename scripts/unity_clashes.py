#!/usr/bin/env python3
"""Lists file-local names (in an unnamed namespace, or `static` at namespace
scope) that two .cpp files of one build target both define.

The build compiles each target's files in batches, one translation unit a
batch: two file-local helpers of one name then meet. Most such pairs fail to
compile, but overloads of one name with other parameters can compile and call
the wrong helper, and which files share a batch changes as files are added.
So every file-local name stays unique within its target. Exit 1 when a name
is defined twice.

It also lists class names that two files of src/ define outside any unnamed
namespace: the program links them all, and two classes of one name break the
one-definition rule (the linker keeps one of their inline members and vtables
for both), which unity batches turn from silent into visible.

usage: unity_clashes.py [ROOT]
"""
import os
import re
import sys
from collections import defaultdict

KEYWORDS = {"const", "constexpr", "static", "inline", "unsigned", "signed", "long",
            "short", "int", "char", "bool", "void", "double", "float", "auto",
            "struct", "class", "enum", "union", "typename", "template", "operator",
            "thread_local", "volatile", "mutable", "extern", "noexcept", "override",
            "final", "return", "if", "for", "while", "switch", "sizeof", "decltype",
            "alignas", "std", "nullptr", "true", "false", "new", "delete", "this"}
IDENT = re.compile(r"[A-Za-z_]\w*")


def is_digit_separator(text, i):
    """A quote inside a number literal (1'000), not one opening u'x'."""
    j = i - 1
    while j >= 0 and (text[j].isalnum() or text[j] in "'."):
        j -= 1
    token = text[j + 1:i]
    return bool(token) and token[0].isdigit()


def split_top(text, sep=","):
    """Splits at separators outside brackets."""
    parts, depth, cur = [], 0, []
    for ch in text:
        if ch in "([{<":
            depth += 1
        elif ch in ")]}>":
            depth -= 1
        if ch == sep and depth == 0:
            parts.append("".join(cur))
            cur = []
        else:
            cur.append(ch)
    parts.append("".join(cur))
    return parts


def strip(text):
    """Blanks out comments, string and character literals and preprocessor lines."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            i = n if j < 0 else j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            i = n if j < 0 else j + 2
            out.append(" ")
        elif c == "R" and text.startswith('R"', i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            m = re.match(r'R"([^(]*)\(', text[i:])
            if m:
                end = text.find(")" + m.group(1) + '"', i)
                i = n if end < 0 else end + len(m.group(1)) + 2
                out.append('""')
            else:
                out.append(c)
                i += 1
        elif c in "\"'":
            if c == "'" and is_digit_separator(text, i):
                i += 1
                continue
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            i = j + 1
            out.append('""')
        elif c == "#" and (i == 0 or text.rfind("\n", 0, i) == len("".join(out)) and False):
            out.append(c)
            i += 1
        else:
            out.append(c)
            i += 1
    lines = "".join(out).split("\n")
    kept, cont = [], False
    for line in lines:
        if cont or line.lstrip().startswith("#"):
            cont = line.rstrip().endswith("\\")
            kept.append("")
        else:
            kept.append(line)
    return "\n".join(kept)


def declared_name(stmt):
    stmt = " ".join(stmt.split())
    if not stmt or stmt.startswith(("using namespace", "static_assert", "friend", "extern \"\"")):
        return None
    # Macro calls (test and benchmark registrations) and namespace aliases,
    # which may be repeated.
    if re.match(r"[A-Z][A-Z0-9_]*\s*\(", stmt) or re.match(r"namespace\s+\w+\s*=", stmt):
        return None
    # Using-declarations name another's definition; a call chain broken by a
    # braced argument ("->Args({1, 2})->Complexity()") defines nothing.
    if re.match(r"using\s+[\w:]+::\w+\s*$", stmt) or stmt.startswith((")", "->", ".")):
        return None
    stmt = re.sub(r"^template\s*<.*?>\s*", "", stmt)
    stmt = re.sub(r"\[\[.*?\]\]", "", stmt)
    m = re.match(r"(?:typedef\b.*\b(\w+)\s*;?$)", stmt)
    if m:
        return m.group(1)
    m = re.match(r"using\s+(\w+)\s*=", stmt)
    if m:
        return m.group(1)
    m = re.match(r"(?:enum\s+(?:class\s+|struct\s+)?|class\s+|struct\s+|union\s+)(\w+)", stmt)
    if m:
        return m.group(1)
    if re.match(r"(enum|struct|union)\b", stmt):
        return None  # unnamed: its members are the file's names, not it
    if "operator" in stmt.split("(")[0]:
        return None
    # Template arguments may hold parentheses (function pointer types).
    prev = None
    while prev != stmt:
        prev = stmt
        stmt = re.sub(r"(?<=[\w>])\s*<[^<>;={}]*>", " ", stmt)
    # A function: the name before the first parenthesis of its head, unless an
    # initialiser comes first (a variable made from a call).
    eq = stmt.find("=")
    par = stmt.find("(")
    brace = stmt.find("{")
    cut = min([p for p in (eq, par, brace, stmt.find("["), stmt.find(";")) if p >= 0] or [len(stmt)])
    head = stmt[:cut]
    names = [w for w in IDENT.findall(head) if w not in KEYWORDS]
    if not names:
        return None
    # A qualified name defines a member or another namespace's entity.
    if re.search(r"::\s*" + names[-1] + r"\s*$", head):
        return None
    return names[-1]


def file_locals(path):
    text = strip(open(path, encoding="utf-8", errors="replace").read())
    stack = []      # "anon", "ns" or "block"
    enumerators = []
    stmt = []
    found = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        at_file_scope = all(k != "block" for k in stack)
        if c == "{":
            head = "".join(stmt).strip()
            if at_file_scope and re.fullmatch(r"(inline\s+)?namespace\s*", head):
                stack.append("anon")
            elif at_file_scope and re.fullmatch(r"(inline\s+)?namespace\s+[\w:]+\s*", head):
                stack.append("ns")
            elif at_file_scope and re.fullmatch(r'extern\s*""\s*', head):
                stack.append("ns")
            else:
                if at_file_scope and head:
                    found.append((head, "anon" in stack))
                    # An unscoped enum's members are names of the scope around it.
                    if re.match(r"(typedef\s+)?enum\b(?!\s+(class|struct)\b)", " ".join(head.split())):
                        end = text.find("}", i)
                        for member in split_top(text[i + 1:end if end >= 0 else n]):
                            m = re.match(r"\s*([A-Za-z_]\w*)", member)
                            if m:
                                enumerators.append((m.group(1), "anon" in stack))
                stack.append("block")
            stmt = []
        elif c == "}":
            if stack:
                kind = stack.pop()
                if kind == "block" and all(k != "block" for k in stack):
                    stmt = []  # the end of a definition; a declarator list may follow
                    # keep reading: "struct X {...} x;" names x too
                    j = i + 1
                    while j < n and text[j] in " \t\n":
                        j += 1
                    if j < n and text[j] == ";":
                        i = j
            else:
                stmt = []
        elif c == ";" and at_file_scope:
            head = "".join(stmt).strip()
            if head:
                found.append((head, "anon" in stack))
            stmt = []
        elif c in "()" and at_file_scope:
            stmt.append(c)
        elif at_file_scope:
            stmt.append(c)
        i += 1
    names = set()
    for head, anon in found:
        h = " ".join(head.split())
        is_static = re.match(r"(?:template\s*<.*?>\s*)?(?:inline\s+|constexpr\s+)*static\b", h) is not None
        # A const variable at namespace scope is file-local too.
        is_const_var = re.match(r"(?:static\s+|inline\s+)*(?:constexpr|const)\b", h) is not None and "(" not in h.split("=")[0]
        if not (anon or is_static or (is_const_var and not h.startswith("inline"))):
            continue
        if h.startswith("extern"):
            continue
        name = declared_name(h)
        if name:
            names.add(name)
            # "int32_t kA = 1, kB = 2;" declares kB too.
            if "(" not in h.split("=")[0] and not h.startswith(("class", "struct", "enum", "union", "using", "typedef")):
                for more in split_top(h)[1:]:
                    m = re.match(r"\s*\**&?\s*([A-Za-z_]\w*)\s*(=|\{|\[|$)", more)
                    if m:
                        names.add(m.group(1))
    for name, anon in enumerators:
        if anon:
            names.add(name)
    return names


def targets(root):
    """Groups the .cpp files the way the build makes targets of them."""
    groups = defaultdict(list)
    for top in ("src", "tests", "bench"):
        base = os.path.join(root, top)
        for dirpath, _, files in os.walk(base):
            rel = os.path.relpath(dirpath, base)
            parts = rel.split(os.sep)
            if parts[0] in (".", "fixtures", "fuzz"):
                continue
            layer = parts[0]
            for f in files:
                if not f.endswith(".cpp") or f.endswith(("_main.cpp", "_main_qt.cpp")):
                    continue
                web = "web" in parts[1:2] and layer == "controls"
                kind = "web" if web else ("qt" if f.endswith("_qt.cpp") else "portable")
                if top == "bench":
                    kind = "bench"
                if top == "tests" and layer == "support":
                    kind = "portable" if not f.endswith("_qt.cpp") else "qt"
                groups[(top, layer, kind)].append(os.path.join(dirpath, f))
    return groups


def global_classes(path):
    """Classes and structs a file defines outside unnamed namespaces, with
    the named namespaces around them."""
    text = strip(open(path, encoding="utf-8", errors="replace").read())
    stack, stmt, out = [], [], set()
    for c in text:
        if c == "{":
            head = " ".join("".join(stmt).split())
            if all(k != "block" for k in stack):
                if re.fullmatch(r"(inline\s+)?namespace\s*", head):
                    stack.append("anon")
                    stmt = []
                    continue
                m = re.fullmatch(r"(?:inline\s+)?namespace\s+([\w:]+)\s*", head)
                if m:
                    stack.append("ns:" + m.group(1))
                    stmt = []
                    continue
                m = re.match(r"(?:template\s*<.*>\s*)?(?:class|struct)\s+(\w+)(?:\s+final)?\s*(?::[^:].*)?$", head)
                if m and "anon" not in stack:
                    out.add("::".join([k[3:] for k in stack if k.startswith("ns:")] + [m.group(1)]))
            stack.append("block")
            stmt = []
        elif c == "}":
            if stack:
                stack.pop()
            stmt = []
        elif c == ";":
            stmt = []
        else:
            stmt.append(c)
    return out


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    root = os.path.abspath(root)
    clashes = 0
    for key, files in sorted(targets(root).items()):
        where = defaultdict(list)
        for f in sorted(files):
            for name in file_locals(f):
                where[name].append(os.path.relpath(f, root))
        for name, fs in sorted(where.items()):
            if len(fs) > 1:
                clashes += 1
                print(f"{'/'.join(key)}: {name}: {' '.join(fs)}")
    where = defaultdict(list)
    for dirpath, _, files in os.walk(os.path.join(root, "src")):
        for f in sorted(files):
            if f.endswith((".h", ".cpp")):
                path = os.path.join(dirpath, f)
                for name in global_classes(path):
                    where[name].append(os.path.relpath(path, root))
    for name, fs in sorted(where.items()):
        if len(fs) > 1:
            clashes += 1
            print(f"program: class {name}: {' '.join(sorted(fs))}")
    if clashes:
        print(f"{clashes} file-local names are defined in more than one file of a target", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
