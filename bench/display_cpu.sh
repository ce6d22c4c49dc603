#!/usr/bin/env bash
# CPU and resident memory of a running stopwatch under Wine on Xvfb: the
# program at 100 refreshes a second in its 620 x 160 window and full-screen,
# the same program stopped, Kronometer (a peer stopwatch, Debian package
# `kronometer`) running at its own default refresh, and for scale a bare
# Win32 program whose 10 ms timer draws nothing (what Wine's message loop
# alone costs at that rate), all measured the same way from /proc over
# BENCH_SECONDS (default 20) seconds. Prints a table; it measures, it
# asserts nothing.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
export root
export measure=${BENCH_SECONDS:-20}

# Set-up: the program, the bare timer, and Kronometer for comparison.
make -C "$root" --no-print-directory windows >/dev/null || exit 1
export bench="$root/build/bench/display_cpu"
mkdir -p "$bench"
rm -f "$bench"/total.*
cat >"$bench/bare_timer.cpp" <<'CPP'
// A window and a 10 ms timer that draws nothing: the floor of the loop.
#include <windows.h>
int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = DefWindowProcA;
  wc.hInstance = instance;
  wc.lpszClassName = "bare_timer";
  RegisterClassA(&wc);
  CreateWindowExA(0, "bare_timer", "bare", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 620, 160, nullptr, nullptr,
                  instance, nullptr);
  SetTimer(nullptr, 0, 10, nullptr);
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    DispatchMessageA(&msg);
  }
  return 0;
}
CPP
x86_64-w64-mingw32-g++ -O2 -static -mwindows -o "$bench/bare_timer.exe" "$bench/bare_timer.cpp" || exit 1
if ! command -v kronometer >/dev/null 2>&1; then
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq kronometer >/dev/null 2>&1 ||
    echo "display_cpu: kronometer could not be installed; its rows are left out" >&2
fi

# CPU seconds (user + system) of a process, in clock ticks.
ticks() {
  local stat
  stat=$(cat "/proc/$1/stat" 2>/dev/null) || { echo 0; return; }
  stat=${stat##*) }  # the name may hold blanks; the fields follow its ')'
  # shellcheck disable=SC2086
  set -- $stat
  echo $(( ${12} + ${13} ))
}

rss_mb() {
  awk '/^VmRSS:/ { printf "%.1f", $2 / 1024 }' "/proc/$1/status" 2>/dev/null
}

# The wineserver of this harness's prefix: its working folder is named
# after the prefix's device and inode.
wineserver_pid() {
  local id p
  id=$(printf 'server-%x-%x' $(stat -c '%d %i' "$WINEPREFIX"))
  for p in $(pgrep -x wineserver64; pgrep -x wineserver); do
    case "$(readlink "/proc/$p/cwd")" in
      */"$id") echo "$p"; return ;;
    esac
  done
}

xvfb_pid() {
  cat "$root/build/harness/xvfb.pid" 2>/dev/null
}

# CPU % of one core of each pid over `measure` seconds, blank-separated.
cpu_percent() {
  local hz before=() after=() i out=""
  hz=$(getconf CLK_TCK)
  for p in "$@"; do before+=("$(ticks "$p")"); done
  sleep "$measure"
  for p in "$@"; do after+=("$(ticks "$p")"); done
  for i in "${!before[@]}"; do
    out+=$(awk -v d=$(( after[i] - before[i] )) -v hz="$hz" -v s="$measure" 'BEGIN { printf "%6.2f ", 100 * d / hz / s }')
  done
  echo "$out"
}

row() {  # label, program %, wineserver %, Xvfb %, RSS MB
  printf '%-34s %9s %11s %7s %9s\n' "$@"
}

tolva() {  # label, settings text, start (1) or not (0)
  local dir="$bench/run" pid server values rss
  rm -rf "$dir"
  mkdir -p "$dir"
  printf '%b' "$2" >"$dir/tolvatimer.ini"
  (cd "$dir" && exec wine "$root/build/windows/TolvaTimer.exe") &
  pid=$!
  wine "$root/build/windows/tolvactl.exe" wait qolt_main 30
  [ "$3" = 1 ] && wine "$root/build/windows/tolvactl.exe" command 2001
  sleep 3  # the start-up and the first refreshes are not measured
  server=$(wineserver_pid)
  read -r -a values <<<"$(cpu_percent "$pid" "$server" "$(xvfb_pid)")"
  rss=$(rss_mb "$pid")
  wine "$root/build/windows/tolvactl.exe" command 40010
  wait "$pid"
  row "$1" "${values[0]}" "${values[1]}" "${values[2]:--}" "$rss"
  total "$1" "${values[0]}" "${values[1]}"
}

# Program plus wineserver, kept by label for the ratios at the end.
total() {
  awk -v a="$2" -v b="${3:-0}" 'BEGIN { printf "%.2f\n", a + b }' >"$bench/total.$(echo "$1" | tr -c 'a-zA-Z0-9\n' _)"
}

# The first label's total over the second's, or nothing when one is missing.
ratio() {
  local a b
  a=$(cat "$bench/total.$(echo "$1" | tr -c 'a-zA-Z0-9\n' _)" 2>/dev/null) || return 0
  b=$(cat "$bench/total.$(echo "$2" | tr -c 'a-zA-Z0-9\n' _)" 2>/dev/null) || return 0
  awk -v a="$a" -v b="$b" -v l="$3" 'BEGIN { if (b > 0) printf "%-52s %5.2f\n", l, a / b }'
}

bare_timer() {
  local pid values rss
  wine "$bench/bare_timer.exe" &
  pid=$!
  wine "$root/build/windows/tolvactl.exe" wait bare_timer 30
  sleep 3
  read -r -a values <<<"$(cpu_percent "$pid" "$(wineserver_pid)" "$(xvfb_pid)")"
  rss=$(rss_mb "$pid")
  kill "$pid"  # started here; it has nothing to save
  wait "$pid" 2>/dev/null
  row "Bare 10 ms Win32 timer, no drawing" "${values[0]}" "${values[1]}" "${values[2]:--}" "$rss"
  total "bare" "${values[0]}" "${values[1]}"
}

kronometer_run() {  # label, size (WxH or full), start (1) or not (0)
  command -v kronometer >/dev/null 2>&1 || return 0
  local home="$root/build/bench/kronometer-home" pid window values rss
  mkdir -p "$home/runtime"
  chmod 700 "$home/runtime"
  HOME="$home" XDG_RUNTIME_DIR="$home/runtime" QT_QPA_PLATFORM=xcb kronometer >/dev/null 2>&1 &
  pid=$!
  window=$(timeout 30 xdotool search --sync --onlyvisible --pid "$pid" 2>/dev/null | head -1)
  if [ -z "$window" ]; then
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    echo "display_cpu: no Kronometer window" >&2
    return 0
  fi
  if [ "$2" = full ]; then
    xdotool windowmove "$window" 0 0 windowsize "$window" 100% 100% 2>/dev/null
  else
    xdotool windowsize "$window" "${2%x*}" "${2#*x}" 2>/dev/null
  fi
  # Space starts and pauses Kronometer's stopwatch.
  [ "$3" = 1 ] && xdotool windowfocus --sync "$window" key --window "$window" space
  sleep 3
  read -r -a values <<<"$(cpu_percent "$pid" "$(xvfb_pid)")"
  rss=$(rss_mb "$pid")
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  row "$1" "${values[0]}" "-" "${values[1]:--}" "$rss"
  total "$1" "${values[0]}"
}

body() {
  local normal='[WindowPos]\r\nXNormal=100\r\nYNormal=100\r\n[Display]\r\nRefreshFreq=100\r\n'
  local full='[WindowPos]\r\nCompact=2\r\n[Display]\r\nRefreshFreq=100\r\n'
  echo "CPU in % of one core over ${measure} s (Xvfb only when the harness started it), resident memory"
  row "" "program" "wineserver" "Xvfb" "RSS MB"
  tolva "Tolva running, 620x160" "$normal" 1
  tolva "Tolva running, full-screen" "$full" 1
  tolva "Tolva stopped, 620x160" "$normal" 0
  kronometer_run "Kronometer running, 620x160" 620x160 1
  kronometer_run "Kronometer running, full-screen" full 1
  kronometer_run "Kronometer stopped, 620x160" 620x160 0
  bare_timer
  echo
  echo "Ratios of CPU (Tolva: program + wineserver) to Kronometer's in this run"
  ratio "Tolva running, 620x160" "Kronometer running, 620x160" "Tolva / Kronometer, 620x160"
  ratio "Tolva running, full-screen" "Kronometer running, full-screen" "Tolva / Kronometer, full-screen"
  ratio "bare" "Kronometer running, 620x160" "Bare 10 ms timer / Kronometer, 620x160 (the floor)"
}

export -f ticks rss_mb wineserver_pid xvfb_pid cpu_percent row total ratio tolva bare_timer kronometer_run body
exec "$root/tools/harness.sh" run bash -c body
