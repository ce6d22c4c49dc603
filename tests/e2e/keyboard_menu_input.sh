#!/usr/bin/env bash
# Real input through the X server with xdotool, on the harness's own display:
# the context menu opened with a right click and each of its commands chosen
# by its letter opens its window; the toolbar worked with Tab, Left, Right,
# Space and Enter; the Menu key, R, then Space starts the stopwatch again;
# compact mode from the keyboard keeps the focus; Tab in the About box goes
# over its links only. What the program shows is read with tolvactl.
#   keyboard_menu_input.sh TolvaTimer.exe tolvactl.exe WORK_DIR
# Runs in the harness's environment (DISPLAY, WINEPREFIX, its wineserver).
set -uo pipefail
exe=$(realpath "$1")
ctl=$(realpath "$2")
work=$3

failures=0
fail() {
  echo "keyboard_menu_input: $*" >&2
  failures=$((failures + 1))
}
give_up() {
  fail "$*"
  import -window root "$work/screen.png" 2>/dev/null && echo "screen: $work/screen.png" >&2
  exit 1
}

tolvactl() {
  wine "$ctl" "$@" 2>/dev/null | tr -d '\r'
}

# Polls until `tolvactl ARGS` prints a line matching PATTERN (grep -E), for
# at most 8 s: wait_for PATTERN ARGS...
wait_for() {
  local pattern=$1
  shift
  for _ in $(seq 32); do
    tolvactl "$@" | grep -Eq -- "$pattern" && return 0
    sleep 0.25
  done
  return 1
}
# The same until no line matches.
wait_gone() {
  local pattern=$1
  shift
  for _ in $(seq 32); do
    tolvactl "$@" | grep -Eq -- "$pattern" || return 0
    sleep 0.25
  done
  return 1
}

# A point on the digits, where a click lands on the main window.
digits_point() {
  local X Y WIDTH HEIGHT WINDOW SCREEN
  eval "$(xdotool getwindowgeometry --shell "$xmain")"
  echo $((X + WIDTH / 2)) $((Y + HEIGHT / 3))
}

# Keys go to the window with the X focus. Without a window manager Wine
# does not always activate a window that is given the X focus while another
# of its windows is active; a click on the digits does.
focus_main() {
  xdotool windowfocus --sync "$xmain" 2>/dev/null
  wait_for '^qolt_main ' focus && return 0
  read -r x y < <(digits_point)
  xdotool mousemove "$x" "$y"
  sleep 0.2
  xdotool click 1
  wait_for '^qolt_main ' focus || fail "the main window did not take the focus"
}

# The digits change while the stopwatch runs.
running() {
  local first second
  first=$(tolvactl digits)
  sleep 0.3
  second=$(tolvactl digits)
  [ -n "$first" ] && [ "$first" != "$second" ]
}

# A right click on the digits, then KEYS, each a letter of the open menu.
choose() {
  read -r x y < <(digits_point)
  # No --sync: it waits for ever when the pointer is already there.
  xdotool mousemove "$x" "$y"
  sleep 0.2
  xdotool click 3
  wait_for '^#32768\|' windows || { fail "no menu after a right click (for $*)"; return 1; }
  for key in "$@"; do
    xdotool key "$key"
    sleep 0.2
  done
}

rm -rf "$work"
mkdir -p "$work"
cd "$work" || exit 1
# The results window keeps clear of the main window's first places.
printf '[General]\r\nMode=0\r\n[ResultsWindowPos]\r\nX=900\r\nY=620\r\nW=320\r\nH=300\r\n' >tolvatimer.ini
# The pointer out of the way: over a toolbar button it makes that button
# the hot one, as a mouse user expects, and the keyboard would start there.
read -r screen_w screen_h < <(xdotool getdisplaygeometry)
xdotool mousemove $((screen_w - 5)) $((screen_h - 5))
wine "$exe" </dev/null >/dev/null 2>&1 &
program=$!
trap 'tolvactl command 40010 >/dev/null; sleep 1; kill $program 2>/dev/null' EXIT
tolvactl wait qolt_main 30 >/dev/null || give_up "the main window did not come up"
xmain=$(xdotool search --onlyvisible --name '^Tolva Timer$' | head -1)
[ -n "$xmain" ] || give_up "no X window of the main window"

# The keyboard starts on Start/Stop (button 0).
wait_for '^qolt_main ToolbarWindow32 0$' focus || fail "Start/Stop has no focus at start: $(tolvactl focus)"
focus_main

# The toolbar: buttons 0 Start/Stop, 1 Snap, 2 Reset, 4 More...
xdotool key space
running || fail "Space on Start/Stop did not start the stopwatch"
xdotool key Right
wait_for ' 1$' focus || fail "Right did not go to Snap: $(tolvactl focus)"
xdotool key Return
wait_for '^1$' results || fail "Enter on Snap took no snap: $(tolvactl results) rows"
xdotool key Right
wait_for ' 2$' focus || fail "Right did not go to Reset: $(tolvactl focus)"
xdotool key Return
wait_for '^00:00:00\.00$' digits || fail "Enter on Reset did not reset: $(tolvactl digits)"
# Reset can no longer be pressed: the keyboard is back on Start/Stop.
wait_for ' 0$' focus || fail "the focus stayed on the greyed Reset: $(tolvactl focus)"
xdotool key Left
wait_for ' 4$' focus || fail "Left from Start/Stop did not go round to More...: $(tolvactl focus)"
xdotool key Tab
wait_for '^qolt_main ToolbarWindow32 4$' focus || fail "Tab lost the toolbar's focus: $(tolvactl focus)"
xdotool key Return
wait_for '^#32768\|' windows || fail "Enter on More... opened no menu"
xdotool key Escape
wait_gone '^#32768\|' windows || fail "Escape left the menu open"
wait_for '^qolt_main ToolbarWindow32 4$' focus || fail "the menu took the focus from More...: $(tolvactl focus)"
xdotool key Right
wait_for ' 0$' focus || fail "Right from More... did not go round to Start/Stop: $(tolvactl focus)"

# The Menu key, R for Reset, then Space starts the stopwatch again.
xdotool key space
running || fail "Space did not start the stopwatch"
xdotool key Menu
wait_for '^#32768\|' windows || fail "the Menu key opened no menu"
xdotool key r
wait_for '^00:00:00\.00$' digits || fail "R in the menu did not reset: $(tolvactl digits)"
wait_for '^qolt_main ToolbarWindow32 0$' focus || fail "no focused button after the menu: $(tolvactl focus)"
xdotool key space
running || fail "Space after Menu, R did not start the stopwatch again"
xdotool key Tab
wait_for '^qolt_main ToolbarWindow32 [0-4]$' focus || fail "Tab after the menu lost the focus: $(tolvactl focus)"

# While it runs, custom time is greyed: its letter chooses nothing.
choose t
sleep 0.5
tolvactl windows | grep -q 'Set custom time' && fail "custom time opened while the stopwatch runs"
xdotool key Escape
wait_gone '^#32768\|' windows || fail "Escape left the menu open"
xdotool key Menu
wait_for '^#32768\|' windows && xdotool key r
wait_for '^00:00:00\.00$' digits || fail "R in the menu did not reset"

# Compact mode from the keyboard keeps the focus in the window; back in the
# normal mode the keyboard is on Start/Stop again.
xdotool key Menu
wait_for '^#32768\|' windows && xdotool key c
wait_for '^qolt_main qolt_main ' focus || fail "compact from the keyboard lost the focus: $(tolvactl focus)"
xdotool key Menu
wait_for '^#32768\|' windows && xdotool key c
wait_for '^qolt_main ToolbarWindow32 0$' focus || fail "normal mode from the keyboard lost the focus: $(tolvactl focus)"

# Each new command by its letter after a right click, and the window it
# opens: LETTERS:WINDOW (a line of `tolvactl windows`, grep -E).
while IFS=':' read -r keys window; do
  [ -n "$keys" ] || continue
  focus_main
  # shellcheck disable=SC2086
  choose $keys || continue
  if ! wait_for "$window" windows; then
    fail "\"$keys\" opened no window \"$window\": $(tolvactl windows | tr '\n' ';')"
    xdotool key Escape
    continue
  fi
  class=${window%%\\|*}
  class=${class#^}
  tolvactl close "$class"
  wait_gone "$window" windows || fail "the window of \"$keys\" did not close"
  # The main window, active again, has the keyboard on Start/Stop.
  wait_for '^qolt_main ToolbarWindow32 0$' focus || fail "after \"$keys\" the focus is $(tolvactl focus)"
done <<'EOF'
o:^#32770\|Open$
v:^#32770\|Save As$
t:^#32770\|Tolva Stopwatch - Set custom time$
f:^#32770\|Tolva Stopwatch - Time format$
d b:^#32770\|Colou?r$
d d:^#32770\|Colou?r$
d c:^#32770\|Tolva Stopwatch - Font$
d t:^#32770\|Tolva Stopwatch - Transparency$
d r:^#32770\|Tolva Stopwatch - Refresh rate$
d i:^#32770\|Tolva Stopwatch - Title$
h:^HH Parent\|
k:^#32770\|Tolva Timer - Hotkeys$
b:^#32770\|About Tolva Timer$
EOF

# Commands that open nothing: the system colours and the digital font.
for keys in "d s" "d f"; do
  focus_main
  # shellcheck disable=SC2086
  choose $keys || continue
  wait_gone '^#32768\|' windows || fail "\"$keys\" left the menu open"
  [ "$(tolvactl windows | grep -vc '^qolt_main|')" = 0 ] || fail "\"$keys\" opened $(tolvactl windows | tr '\n' ';')"
done

# The results window: its item shows it, Escape in it hides it, and the
# item shows it again; with the window shown the item hides it.
focus_main
choose u
wait_for '^qolt_results\|' windows || fail "\"u\" did not show the results window"
wait_for '^qolt_results ' focus || fail "the results window was not activated: $(tolvactl focus)"
xdotool key Escape
wait_gone '^qolt_results\|' windows || fail "Escape did not close the results window"
focus_main
choose u
wait_for '^qolt_results\|' windows || fail "the results window did not open again after its close"
focus_main
choose u
wait_gone '^qolt_results\|' windows || fail "the checked item did not hide the results window"

# The About box: Tab goes from Close over the four links and back, never
# onto the browser's host, which has no height.
focus_main
choose b
wait_for '^#32770\|About Tolva Timer$' windows || give_up "no About box"
seen=""
for _ in 1 2 3 4 5; do
  xdotool key Tab
  sleep 0.2
  seen="$seen $(tolvactl focus | cut -d' ' -f2)"
done
[ "$seen" = " Static Static Static Static Button" ] || fail "Tab in the About box went over:$seen"
xdotool key Escape
wait_gone 'About Tolva Timer' windows || fail "Escape did not close the About box"

[ "$failures" = 0 ] || exit 1
echo "keyboard_menu_input: all passed"
