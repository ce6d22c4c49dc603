#!/usr/bin/env bash
# Runs every benchmark binary of the native benchmark build, then the scripts
# in bench/ that measure the real program under Wine.
set -uo pipefail
dir=$1
root=$(cd "$(dirname "$0")/.." && pwd)
shopt -s nullglob
for exe in "$dir"/*_bench; do
  echo "== $(basename "$exe")"
  "$exe" --benchmark_counters_tabular=true
done
for script in "$root"/bench/*.sh; do
  echo "== $(basename "$script")"
  bash "$script"
done
