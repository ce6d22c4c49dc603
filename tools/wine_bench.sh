#!/usr/bin/env bash
# tools/wine_bench.sh NAME: builds bench/NAME.cpp against the program's own
# Win32 library from `make windows` and runs it under the Wine harness.
set -euo pipefail
name=$1
root=$(cd "$(dirname "$0")/.." && pwd)
make -C "$root" --no-print-directory windows >/dev/null
out="$root/build/bench-wine"
mkdir -p "$out"
x86_64-w64-mingw32-g++-posix -std=c++20 -O2 -DWIN32_LEAN_AND_MEAN -DNOMINMAX -D_WIN32_WINNT=0x0601 -DWINVER=0x0601 \
  -I"$root" "$root/bench/$name.cpp" "$root/build/windows/libtolva_win.a" \
  -static -static-libgcc -static-libstdc++ \
  -lcomctl32 -lcomdlg32 -lwinmm -lshlwapi -lshell32 -lgdi32 -luser32 -lole32 -loleaut32 -luuid -ladvapi32 -lwtsapi32 \
  -o "$out/$name.exe"
"$root/tools/harness.sh" run wine "$out/$name.exe"
