#!/usr/bin/env python3
"""Checks that product code includes only downwards.

The folders and what each may include are the table "Subsystems and which
way they call" of ARCHITECTURE.md: the first column names the folder, the
last the folders it calls into, each in backticks (`base/`), or "every other
folder". A folder always includes its own files. Every `#include "x/..."` of
a file in a folder of the table must name that folder or one of its row;
each one that does not is printed as file:line and the run fails. The table
must itself go one way: a circle of folders fails too.

  tools/check_layers.py [ROOT]   ROOT defaults to the repository's top.
"""
import os
import re
import sys

TABLE_HEADING = "## Subsystems and which way they call"
EVERY_OTHER = "every other folder"
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"/]+)/[^"]*"')
FOLDER = re.compile(r"`([a-z_]+)/`")


def read_table(architecture_path):
    """The table as {folder: set of folders it may include, or None for all}."""
    with open(architecture_path, encoding="utf-8") as f:
        lines = f.read().splitlines()
    try:
        start = lines.index(TABLE_HEADING)
    except ValueError:
        raise SystemExit(f"{architecture_path}: no heading {TABLE_HEADING!r}")
    table = {}
    for line in lines[start + 1:]:
        if line.startswith("## "):
            break
        if not line.startswith("|") or line.startswith("|---") or line.startswith("| folder"):
            continue
        cells = [c.strip() for c in line.strip().strip("|").split("|")]
        name = FOLDER.fullmatch(cells[0])
        if name is None:
            raise SystemExit(f"{architecture_path}: a row without a folder: {line}")
        calls = cells[-1]
        table[name.group(1)] = None if calls == EVERY_OTHER else set(FOLDER.findall(calls))
    if not table:
        raise SystemExit(f"{architecture_path}: the table has no rows")
    return table


def circles(table):
    """Folders that can reach themselves through the table's rows."""
    found = []
    for start in table:
        stack = [start]
        seen = set()
        while stack:
            folder = stack.pop()
            for lower in table.get(folder) or ():
                if lower == start:
                    found.append(start)
                    stack = []
                    break
                if lower not in seen:
                    seen.add(lower)
                    stack.append(lower)
    return found


def forbidden_includes(root, table):
    """(path, line number, included folder) of every include the table forbids."""
    found = []
    for folder in sorted(table):
        allowed = table[folder]
        top = os.path.join(root, folder)
        for directory, _, names in sorted(os.walk(top)):
            for name in sorted(names):
                if not name.endswith((".cpp", ".h", ".rc")):
                    continue
                path = os.path.join(directory, name)
                with open(path, encoding="utf-8", errors="replace") as f:
                    for number, line in enumerate(f, 1):
                        m = INCLUDE.match(line)
                        if m is None:
                            continue
                        included = m.group(1)
                        if included == folder or allowed is None or included in allowed:
                            continue
                        found.append((os.path.relpath(path, root), number, included))
    return found


def main(argv):
    root = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    table = read_table(os.path.join(root, "ARCHITECTURE.md"))
    failed = False
    for folder in circles(table):
        print(f"ARCHITECTURE.md: `{folder}/` reaches itself through the table's rows")
        failed = True
    for path, number, included in forbidden_includes(root, table):
        folder = path.split(os.sep)[0]
        print(f"{path}:{number}: includes {included}/, which the row of `{folder}/` in ARCHITECTURE.md does not allow")
        failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
