"""The command line shared by the tools/make_*.py generators of resources/.

Each generator builds its file in memory; run plainly it writes the file, run
with --check it compares the committed file with a fresh build byte for byte.
"""
import argparse
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def run(relative_path, build, description):
    """Writes ROOT/relative_path from build(), or checks it with --check."""
    run_all([(relative_path, build)], description)


def run_all(outputs, description):
    """Writes or checks each (relative_path, build) of outputs, in order."""
    parser = argparse.ArgumentParser(description=description)
    parser.add_argument("--check", action="store_true",
                        help="compare the committed files with a fresh build and exit 1 if they differ")
    args = parser.parse_args()
    for relative_path, build in outputs:
        _write_or_check(relative_path, build(), args.check)


def _write_or_check(relative_path, data, check):
    path = os.path.join(ROOT, relative_path)
    if not check:
        with open(path, "wb") as out:
            out.write(data)
        print(f"wrote {relative_path} ({len(data)} bytes)")
        return
    try:
        with open(path, "rb") as committed:
            old = committed.read()
    except OSError as error:
        sys.exit(f"{relative_path}: cannot read the committed file: {error}")
    if old != data:
        first = next((i for i, (a, b) in enumerate(zip(old, data)) if a != b), min(len(old), len(data)))
        sys.exit(f"{relative_path} differs from what {os.path.basename(sys.argv[0])} builds "
                 f"({len(old)} bytes committed, {len(data)} built, first difference at byte {first}); "
                 f"run python3 {os.path.relpath(sys.argv[0], ROOT)} and commit the result")
    print(f"{relative_path} matches its generator")
