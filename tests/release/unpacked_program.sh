#!/usr/bin/env bash
# The release zip as a user meets it: unpacked into an empty folder, the
# program starts there, opens its help file (the help command, 40011), and
# exits with 0 through its Exit command (40010), leaving its settings file
# in that folder. Runs under the Wine harness (ctest in `make test-wine`).
#   unpacked_program.sh ZIP BUILD_DIR     (BUILD_DIR holds tolvactl.exe)
set -euo pipefail
zip=$1
build=$2
dir="$build/release-unpacked"
rm -rf "$dir"
mkdir -p "$dir"
python3 -m zipfile -e "$zip" "$dir"
program_dir=$(find "$dir" -name TolvaTimer.exe -printf '%h\n')
tolvactl() { wine "$build/tolvactl.exe" "$@"; }

cd "$program_dir"
wine TolvaTimer.exe &
program=$!
fail() {
  echo "unpacked program: $*" >&2
  kill "$program" 2>/dev/null || true
  exit 1
}
tolvactl wait qolt_main 30 || fail "no main window"
tolvactl command 40011
tolvactl wait "HH Parent" 20 || fail "the help command opened no help window"
tolvactl command 40010
status=0
wait "$program" || status=$?
[ "$status" -eq 0 ] || fail "exit code $status"
[ -f "$program_dir/tolvatimer.ini" ] || fail "no tolvatimer.ini in the folder it was started from"
echo "unpacked program: started, opened its help and exited with 0"
