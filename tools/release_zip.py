"""The release zip: the program, its help file and README.txt for users.

    release_zip.py pack  --exe EXE --help-file CHM --readme TXT --version V --strip STRIP --out ZIP
    release_zip.py check ZIP --help-file CHM --version V

pack strips the program's symbols and debug information into a copy and
writes the zip so that the same commit always gives the same bytes: entries
in a fixed order under one folder, each stamped with SOURCE_DATE_EPOCH (the
commit's time, from git when the variable is not set), the same permissions
and the same compression; then it prints the zip's SHA-256.

check reads a zip back and fails, saying why, when it does not hold what a
user needs: exactly the program, the help file and README.txt in
TolvaTimer-V/, the program a 64-bit Windows executable, the help file the
one of the build, the README naming the settings file; and the program's
and the help file's headers without a time stamp.
"""
import argparse
import hashlib
import os
import subprocess
import sys
import tempfile
import time
import zipfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
NAMES = ("README.txt", "TolvaTimer.chm", "TolvaTimer.exe")  # sorted
ZIP_EPOCH_MIN = 315532800  # 1980-01-01, the earliest time a zip entry holds


def folder(version):
    return f"TolvaTimer-{version}/"


def source_date_epoch():
    """SOURCE_DATE_EPOCH, else the commit's time; sources without their git
    history (an unpacked archive) get the earliest time, still the same at
    each build."""
    value = os.environ.get("SOURCE_DATE_EPOCH")
    if not value:
        try:
            value = subprocess.run(["git", "-C", ROOT, "log", "-1", "--format=%ct"], check=True,
                                   capture_output=True, text=True).stdout.strip()
        except (OSError, subprocess.CalledProcessError):
            print("release_zip: no SOURCE_DATE_EPOCH and no git history: the entries get 1980-01-01",
                  file=sys.stderr)
            value = ZIP_EPOCH_MIN
    return max(int(value), ZIP_EPOCH_MIN)


def entry(name, epoch):
    info = zipfile.ZipInfo(name, date_time=time.gmtime(epoch)[:6])
    info.create_system = 3  # Unix, so that the permissions below are read
    info.external_attr = 0o100644 << 16  # a plain file, rw-r--r--
    info.compress_type = zipfile.ZIP_DEFLATED
    return info


def readme_text(path, version):
    with open(path, encoding="utf-8") as f:
        text = f.read().replace("@VERSION@", version)
    # Notepad before Windows 10 shows a file with bare line feeds as one line.
    return text.replace("\r\n", "\n").replace("\n", "\r\n").encode("utf-8")


def pack(args):
    epoch = source_date_epoch()
    with tempfile.TemporaryDirectory() as work:
        exe = os.path.join(work, "TolvaTimer.exe")
        # strip stamps the PE header anew with the time of day, or with
        # SOURCE_DATE_EPOCH when set: 0, as the linker leaves it.
        subprocess.run([args.strip, "--strip-all", "-o", exe, args.exe], check=True,
                       env=dict(os.environ, SOURCE_DATE_EPOCH="0"))
        with open(exe, "rb") as f:
            program = f.read()
    with open(args.help, "rb") as f:
        help_file = f.read()
    contents = {"README.txt": readme_text(args.readme, args.version), "TolvaTimer.chm": help_file,
                "TolvaTimer.exe": program}
    os.makedirs(os.path.dirname(os.path.abspath(args.out)), exist_ok=True)
    partial = args.out + ".partial"
    with zipfile.ZipFile(partial, "w") as z:
        for name in NAMES:
            z.writestr(entry(folder(args.version) + name, epoch), contents[name], compresslevel=9)
    os.replace(partial, args.out)
    with open(args.out, "rb") as f:
        digest = hashlib.sha256(f.read()).hexdigest()
    print(f"{digest}  {os.path.abspath(args.out)}")


def problems(args):
    """What is wrong with the zip, one line a fault."""
    with zipfile.ZipFile(args.zip) as z:
        infos = z.infolist()
        names = [i.filename for i in infos]
        expected = [folder(args.version) + n for n in NAMES]
        if names != expected:
            return [f"entries {names}, expected {expected}"]
        found = []
        if z.testzip() is not None:
            found.append(f"{z.testzip()}: bad CRC")
        if len({i.date_time for i in infos}) != 1:
            found.append("the entries' times differ")
        for i in infos:
            if i.external_attr >> 16 != 0o100644:
                found.append(f"{i.filename}: mode {oct(i.external_attr >> 16)}, expected 0o100644")
        data = {n: z.read(folder(args.version) + n) for n in NAMES}
    exe = data["TolvaTimer.exe"]
    pe = int.from_bytes(exe[0x3C:0x40], "little") if len(exe) > 0x40 else 0
    if exe[:2] != b"MZ" or exe[pe:pe + 4] != b"PE\0\0" or exe[pe + 4:pe + 6] != b"\x64\x86":
        found.append("TolvaTimer.exe is not a 64-bit Windows program")
    elif exe[pe + 8:pe + 12] != b"\0\0\0\0":
        found.append("TolvaTimer.exe carries a time stamp in its header")
    with open(args.help, "rb") as f:
        if data["TolvaTimer.chm"] != f.read():
            found.append("TolvaTimer.chm is not the help file of the build")
    if data["TolvaTimer.chm"][0x10:0x14] != b"\0\0\0\0":
        found.append("TolvaTimer.chm carries a time stamp in its header")
    readme = data["README.txt"].decode("utf-8", "replace")
    for needed in ("tolvatimer.ini", "TolvaTimer.chm", args.version):
        if needed not in readme:
            found.append(f"README.txt does not mention {needed}")
    if "\n" in readme.replace("\r\n", ""):
        found.append("README.txt has bare line feeds")
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    commands = parser.add_subparsers(dest="command", required=True)
    p = commands.add_parser("pack")
    for option in ("--exe", "--help-file", "--readme", "--version", "--strip", "--out"):
        p.add_argument(option, required=True)
    c = commands.add_parser("check")
    c.add_argument("zip")
    c.add_argument("--help-file", required=True)
    c.add_argument("--version", required=True)
    args = parser.parse_args()
    args.help = args.help_file
    if args.command == "pack":
        pack(args)
        return
    found = problems(args)
    for line in found:
        print(f"{args.zip}: {line}", file=sys.stderr)
    sys.exit(1 if found else 0)


if __name__ == "__main__":
    main()
