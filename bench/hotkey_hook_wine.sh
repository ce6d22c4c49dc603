#!/usr/bin/env bash
# Times the real hotkey hook procedures under Wine (bench/hotkey_hook_wine.cpp),
# linked against the program's own Win32 library from `make windows`.
exec "$(dirname "$0")/../tools/wine_bench.sh" hotkey_hook_wine
