#!/usr/bin/env bash
# tools/wine_bench.sh NAME: builds bench/NAME.cpp as the CMake target NAME of
# `make windows`'s build, with the program's own compile flags and libraries
# (the delay-loaded ones too), and runs it under the Wine harness.
set -euo pipefail
name=$1
root=$(cd "$(dirname "$0")/.." && pwd)
make -C "$root" --no-print-directory configure-windows >/dev/null
cmake --build "$root/build/windows" --target "$name" >/dev/null
"$root/tools/harness.sh" run wine "$root/build/windows/$name.exe"
