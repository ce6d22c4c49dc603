#!/usr/bin/env bash
# Times one refresh of the digits under Wine (bench/display_refresh_wine.cpp),
# linked against the program's own Win32 library from `make windows`.
exec "$(dirname "$0")/../tools/wine_bench.sh" display_refresh_wine
