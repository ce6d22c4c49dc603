#!/usr/bin/env bash
# A running stopwatch's refresh wakes and how late its text reaches the
# screen under Wine (bench/display_wake_wine.cpp), linked against the
# program's own Win32 library from `make windows`. BENCH_SECONDS per format.
exec "$(dirname "$0")/../tools/wine_bench.sh" display_wake_wine
