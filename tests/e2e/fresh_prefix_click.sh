#!/usr/bin/env bash
# A real click on Start, through the X server with xdotool, on the program's
# first run in a brand-new Wine prefix, where Wine once placed the click's
# time 11.7 s after the clock the display runs on: the stopwatch started
# below zero.
#
# Wine lines the X server's clock up with its own at a program's first X
# event that carries a time, and later moves that line only for events that
# come less than 10 s from the future. A first event more than 10 s stale
# (the EnterNotify of a window mapped under the pointer carries the time of
# the last input, which in a new prefix can be that old) makes every later
# input as far from the future. The test sends the window one such event (a
# synthetic motion 12 s old) before anything else reaches it, so the real
# click always comes from the future, as it did then.
#
# The program is ended by a posted Exit, whose time is that of the poster's
# clock, so the "LastTime" it saves is the time the stopwatch ran: never
# below zero, never more than the time between the click and the Exit as
# measured here.
#   fresh_prefix_click.sh TolvaTimer.exe tolvactl.exe WORK_DIR
# Runs with the harness's DISPLAY; the prefix and its wineserver are its own.
# Needs a C compiler and the X library's headers (tools/setup.sh).
set -uo pipefail
exe=$1
ctl=$2
work=$3

fail() {
  echo "fresh_prefix_click: $*" >&2
  import -window root "$work/screen.png" 2>/dev/null && echo "screen: $work/screen.png" >&2
  exit 1
}

rm -rf "$work"
mkdir -p "$work/run"
export WINEPREFIX="$work/prefix"
# Only this prefix's server is ended; the work folder stays for a failure.
cleanup() {
  wineserver -k >/dev/null 2>&1
  [ -z "${keep:-}" ] && rm -rf "$work"
}
trap cleanup EXIT
keep=1

here=$(cd "$(dirname "$0")" && pwd)
cc -o "$work/stale_x_event" "$here/stale_x_event.c" -lX11 || fail "cannot build stale_x_event"
cd "$work/run" || exit 1
printf '[General]\r\nMode=0\r\n' >tolvatimer.ini
# The first program of a prefix creates it: that takes seconds. The stale
# motion reaches the main window as soon as it exists, before it is mapped
# (a window mapped under the pointer gets an EnterNotify of its own first).
"$work/stale_x_event" 'Tolva Timer' 12000 >/dev/null &
stale=$!
WINEDEBUG=-all wine "$exe" </dev/null >/dev/null 2>&1 &
program=$!
wait "$stale" || fail "the stale event was not sent"
for _ in $(seq 240); do
  xdotool search --onlyvisible --name '^Tolva Timer$' >/dev/null 2>&1 && break
  kill -0 "$program" 2>/dev/null || fail "the program ended before its window came up"
  sleep 0.25
done
read -r x y < <(wine "$ctl" start-button) || fail "no Start button"
[ -n "${y:-}" ] || fail "no Start button"

t0=$(date +%s%3N)
xdotool mousemove --sync "$x" "$y" click 1 || fail "xdotool could not click"
sleep 2
wine "$ctl" command 40010 || fail "tolvactl could not post Exit"
t1=$(date +%s%3N)
for _ in $(seq 100); do
  kill -0 "$program" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$program" 2>/dev/null && fail "the program did not end on Exit"

last=$(sed -n 's/^LastTime=\([0-9]*\).*/\1/p' tolvatimer.ini | tr -d '\r')
[ -n "$last" ] || fail "no LastTime in the settings file"
# A value below zero is saved as its unsigned 64-bit pattern: 19 or 20 digits.
[ ${#last} -le 12 ] || fail "the stopwatch ran below zero: LastTime=$last"
ran=$((t1 - t0))
echo "fresh_prefix_click: LastTime=$last ms, click to Exit measured $ran ms"
# The tick steps of about 16 ms under Wine are the only slack allowed.
[ "$last" -gt 0 ] || fail "the click did not start the stopwatch"
[ "$last" -le $((ran + 50)) ] || fail "LastTime $last ms is longer than the $ran ms between the click and the Exit"
keep=
exit 0
