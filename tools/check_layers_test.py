#!/usr/bin/env python3
"""tools/check_layers.py on small trees: what it reports and what it lets pass."""
import contextlib
import io
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_layers  # noqa: E402

TABLE = """# Architecture

## Subsystems and which way they call

| folder | owns | calls into |
|---|---|---|
| `top/` | the program | every other folder |
| `low/` | a service | `base/` |
| `base/` | the bottom | nothing |

## Next section
"""


def make_tree(root, table, files):
    with open(os.path.join(root, "ARCHITECTURE.md"), "w", encoding="utf-8") as f:
        f.write(table)
    for path, text in files.items():
        os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
        with open(os.path.join(root, path), "w", encoding="utf-8") as f:
            f.write(text)


def run(root):
    out = io.StringIO()
    with contextlib.redirect_stdout(out):
        code = check_layers.main(["check_layers.py", root])
    return code, out.getvalue()


class CheckLayersTest(unittest.TestCase):
    def test_a_forbidden_include_is_named_by_file_and_line(self):
        with tempfile.TemporaryDirectory() as root:
            make_tree(root, TABLE, {
                "low/a.cpp": '#include "low/a.h"\n#include "base/b.h"\n#include "top/t.h"\n#include <windows.h>\n',
                "low/a.h": "#pragma once\n",
                "top/t.cpp": '#include "low/a.h"\n#include "base/b.h"\n#include "tests/x.h"\n',
                "base/b.h": '  #  include "low/a.h"\n',
            })
            code, out = run(root)
            self.assertEqual(code, 1)
            self.assertEqual(sorted(out.splitlines()), [
                "base/b.h:1: includes low/, which the row of `base/` in ARCHITECTURE.md does not allow",
                "low/a.cpp:3: includes top/, which the row of `low/` in ARCHITECTURE.md does not allow",
            ])

    def test_includes_down_the_table_pass(self):
        with tempfile.TemporaryDirectory() as root:
            make_tree(root, TABLE, {
                "low/a.cpp": '#include "low/a.h"\n#include "base/b.h"\n',
                "top/t.cpp": '#include "low/a.h"\n',
                "base/b.h": "#pragma once\n",
            })
            self.assertEqual(run(root), (0, ""))

    def test_a_circle_in_the_table_fails(self):
        with tempfile.TemporaryDirectory() as root:
            make_tree(root, TABLE.replace("| `base/` | the bottom | nothing |", "| `base/` | the bottom | `low/` |"), {})
            code, out = run(root)
            self.assertEqual(code, 1)
            self.assertIn("`low/` reaches itself", out)
            self.assertIn("`base/` reaches itself", out)

    def test_a_missing_table_stops_the_check(self):
        with tempfile.TemporaryDirectory() as root:
            make_tree(root, "# Architecture\n", {})
            with self.assertRaises(SystemExit) as stop:
                run(root)
            self.assertIn("no heading", str(stop.exception))


if __name__ == "__main__":
    unittest.main()
