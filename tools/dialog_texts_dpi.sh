#!/usr/bin/env bash
# The dialog text test (DialogTexts) at another screen DPI: run in a copy of
# the harness's Wine prefix whose HKCU\Control Panel\Desktop LogPixels is
# DPI (default 144). Wine then gives the system fonts and the dialog units
# that size, so every dialog is laid out and measured as at that DPI.
#   tools/harness.sh run tools/dialog_texts_dpi.sh [DPI]
set -uo pipefail
dpi=${1:-144}
root=$(cd "$(dirname "$0")/.." && pwd)
: "${WINEPREFIX:?run it under tools/harness.sh}"
prefix="$root/build/wineprefix-dpi$dpi"
rm -rf "$prefix"
cp -a "$WINEPREFIX" "$prefix"
export WINEPREFIX="$prefix"
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f </dev/null >/dev/null 2>&1
wineserver -w
(cd "$root/build/windows" && wine ./tolva_wine_tests.exe --gtest_filter='DialogTexts.*')
status=$?
wineserver -k
wineserver -w
rm -rf "$prefix"
exit $status
