#!/usr/bin/env bash
# The results window with 100 000 rows under Wine (bench/results_list_wine.cpp):
# opening a file into it and adding Snap rows, shown and hidden.
exec "$(dirname "$0")/../tools/wine_bench.sh" results_list_wine
