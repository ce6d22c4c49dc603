#!/usr/bin/env bash
# tools/wine_bench.sh NAME: bench/NAME.cpp, the CMake target NAME of `make
# windows`'s build (the program's own compile flags and libraries, the
# delay-loaded ones too), built if need be and run under the Wine harness.
set -euo pipefail
name=$1
root=$(cd "$(dirname "$0")/.." && pwd)
make -C "$root" --no-print-directory configure-windows >/dev/null
cmake --build "$root/build/windows" --target "$name" >/dev/null
"$root/tools/harness.sh" run wine "$root/build/windows/$name.exe"
