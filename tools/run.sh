#!/usr/bin/env bash
# `make run`: starts TolvaTimer.exe under Wine in build/run/ (its settings file
# is build/run/tolvatimer.ini). With a usable display the program simply runs
# until it is closed. Without one it runs under the harness's private Xvfb:
# once the window shows, the screen is saved to build/screenshot.png, the
# main window alone to build/window.png, and the program is closed through its Exit command, which writes the settings file.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
win="$root/build/windows"
rundir="$root/build/run"
mkdir -p "$rundir"

if [ -n "${DISPLAY:-}" ] && xdpyinfo -display "$DISPLAY" >/dev/null 2>&1; then
  cd "$rundir" && exec "$root/tools/harness.sh" run wine "$win/TolvaTimer.exe"
fi

headless() {
  set -e
  (cd "$rundir" && wine "$win/TolvaTimer.exe") &
  local program=$!
  wine "$win/tolvactl.exe" wait qolt_main 30
  sleep 1  # let the first refreshes paint
  import -window root "$root/build/screenshot.png"
  # The main window alone (frame and caption included: with unmanaged
  # windows Wine draws them into the window's own X window), as the README
  # shows it in docs/screenshot.png.
  local window
  window=$(xdotool search --onlyvisible --name '^Tolva Timer$' | head -n 1)
  if [ -n "$window" ]; then
    import -window "$window" -strip "$root/build/window.png"
    echo "run: window      $root/build/window.png"
  fi
  wine "$win/tolvactl.exe" command 40010
  wait "$program"
  echo "run: screenshot  $root/build/screenshot.png"
  echo "run: settings    $rundir/tolvatimer.ini"
}
export -f headless
export root win rundir
exec "$root/tools/harness.sh" run bash -c headless
