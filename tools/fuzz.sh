#!/usr/bin/env bash
# Runs every fuzz target for a fixed time, seeded from tests/fuzz/corpus/NAME.
set -euo pipefail
dir=$1 seconds=$2
root=$(cd "$(dirname "$0")/.." && pwd)
shopt -s nullglob
status=0
ran=0
for exe in "$dir"/*_fuzz; do
  [ -f "$exe" ] && [ -x "$exe" ] || continue  # the work folders "corpus-NAME_fuzz" match too
  name=$(basename "$exe")
  seeds="$root/tests/fuzz/corpus/${name%_fuzz}"
  work="$dir/corpus-$name"
  mkdir -p "$work"
  args=("$work")
  [ -d "$seeds" ] && args+=("$seeds")
  echo "fuzz: $name for ${seconds}s"
  if ! "$exe" -max_total_time="$seconds" -print_final_stats=0 "${args[@]}" >"$dir/$name.log" 2>&1; then
    tail -n 40 "$dir/$name.log"
    status=1
  fi
  ran=$((ran + 1))
done
[ $ran -eq 0 ] && echo "fuzz: no targets yet"
exit $status
