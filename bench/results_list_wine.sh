#!/usr/bin/env bash
# The results window with 100 000 rows under Wine (bench/results_list_wine.cpp):
# opening a file into it and adding Snap rows, shown and hidden. Linked
# against the program's own Win32 library from `make windows`.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
make -C "$root" --no-print-directory windows >/dev/null
out="$root/build/bench-wine"
mkdir -p "$out"
x86_64-w64-mingw32-g++-posix -std=c++20 -O2 -DWIN32_LEAN_AND_MEAN -DNOMINMAX -D_WIN32_WINNT=0x0601 -DWINVER=0x0601 \
  -I"$root" "$root/bench/results_list_wine.cpp" "$root/build/windows/libtolva_win.a" \
  -static -static-libgcc -static-libstdc++ \
  -lcomctl32 -lcomdlg32 -lwinmm -lshlwapi -lshell32 -lgdi32 -luser32 -lole32 -loleaut32 -luuid -ladvapi32 \
  -o "$out/results_list_wine.exe"
"$root/tools/harness.sh" run wine "$out/results_list_wine.exe"
