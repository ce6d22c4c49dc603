#!/usr/bin/env bash
# Times the real results export and stopwatch file load under Wine
# (bench/results_export_wine.cpp).
set -euo pipefail
exec "$(dirname "$0")/../tools/wine_bench.sh" results_export_wine
