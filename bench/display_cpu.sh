#!/usr/bin/env bash
# CPU of a running stopwatch under Wine on Xvfb. First against the least
# drawing that shows the same digits (bench/least_drawing_wine.cpp: only the
# changed characters, one ExtTextOutA straight into its window, in the
# digit face fitted to the same area), alternating the two over
# BENCH_ROUNDS (default 3) rounds of BENCH_ROUND_SECONDS (default 15) in the
# program's 620 x 160 window and full screen, with the ratio of the sums:
# single rounds spread by about 15 % on a shared machine, the alternation
# is what makes the ratio mean something. Then the other rows, against the
# floor that Wine's message loop sets (a bare Win32 program whose 10 ms
# window timer draws nothing, measured before and after them): the program
# with whole seconds ("Decimals=no"), stopped, and Kronometer (a peer
# stopwatch, Debian package `kronometer`) running in a 620 x 160 window.
# Each row gives the CPU of the process, of the prefix's wineserver and of
# the harness's Xvfb (which takes the pixels) in % of one core, their
# total and the process's wake-ups a second (its threads' context
# switches), all from /proc (the schedulers' run times of the threads) over
# BENCH_SECONDS (default 20) seconds; the
# machine's load average before and after. With BENCH_STRACE=1 it then
# counts the system calls of the program and of the wineserver over 10 s
# per row.
# BENCH_BEFORE=path/TolvaTimer.exe (an earlier build) adds its running rows,
# normal and full-screen, each beside the current build's, for an A/B in one
# run.
# It measures, it asserts nothing; absolute figures move between runs, so
# compare within one run.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
export root
export measure=${BENCH_SECONDS:-20}
export trace=${BENCH_STRACE:-0}
export before=${BENCH_BEFORE:-}
export rounds=${BENCH_ROUNDS:-3}
export round_seconds=${BENCH_ROUND_SECONDS:-15}

# Set-up: the program, the bare timer, and Kronometer for comparison.
make -C "$root" --no-print-directory windows >/dev/null || exit 1
export bench="$root/build/bench/display_cpu"
mkdir -p "$bench"
rm -f "$bench"/total.*
cat >"$bench/bare_timer.cpp" <<'CPP'
// A window and a 10 ms timer of that window that draws nothing: the floor
// of the loop. The timer's WM_TIMER goes to the window's own procedure.
#include <windows.h>
#include <mmsystem.h>
LRESULT CALLBACK BareProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY) {
    PostQuitMessage(0);
  }
  return message == WM_TIMER ? 0 : DefWindowProcA(window, message, wParam, lParam);
}
int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  timeBeginPeriod(1);  // as the program does
  WNDCLASSA wc{};
  wc.lpfnWndProc = BareProc;
  wc.hInstance = instance;
  wc.lpszClassName = "bare_timer";
  RegisterClassA(&wc);
  HWND window = CreateWindowExA(0, "bare_timer", "bare", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 620, 160,
                                nullptr, nullptr, instance, nullptr);
  SetTimer(window, 1, 10, nullptr);
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    DispatchMessageA(&msg);
  }
  return 0;
}
CPP
x86_64-w64-mingw32-g++ -O2 -static -mwindows -o "$bench/bare_timer.exe" "$bench/bare_timer.cpp" -lwinmm || exit 1
x86_64-w64-mingw32-g++ -O2 -static -mwindows -I"$root" -o "$bench/least_drawing.exe" \
  "$root/bench/least_drawing_wine.cpp" "$root/display/display_text.cpp" -lwinmm || exit 1
if ! command -v kronometer >/dev/null 2>&1; then
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq kronometer >/dev/null 2>&1 ||
    echo "display_cpu: kronometer could not be installed; its row is left out" >&2
fi

# Time a process has run on a CPU so far, in nanoseconds: the sum over its
# threads of the scheduler's own account, far finer than the clock ticks
# of /proc/PID/stat (10 ms each, a sizeable part of a round's difference).
run_ns() {
  cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ n += $1 } END { printf "%.0f", n + 0 }'
}

# Context switches of all the threads of a process so far.
switches() {
  cat /proc/"$1"/task/*/status 2>/dev/null |
    awk '/^(voluntary|nonvoluntary)_ctxt_switches:/ { n += $2 } END { print n + 0 }'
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

# Processes of this prefix whose command line names `exe`.
prefix_processes() {
  local p
  for p in $(pgrep -f "$1"); do
    tr '\0' '\n' 2>/dev/null <"/proc/$p/environ" | grep -qx "WINEPREFIX=$WINEPREFIX" && echo "$p"
  done
}

# A prefix whose services started twice loads the wineserver for as long as
# it lives and skews every figure.
check_services() {
  local services devices
  services=$(prefix_processes 'services\.exe' | wc -l)
  devices=$(prefix_processes 'winedevice\.exe' | wc -l)
  if [ "$services" -gt 1 ]; then
    echo "WARNING: the prefix runs its services $services times ($devices winedevice.exe); its figures are skewed." \
      "Restart it (wineserver -k) and measure again." >&2
  fi
}

# The harness's own X server, when it started one.
xvfb_pid() {
  local file="$root/build/harness/xvfb.pid"
  [ -f "$file" ] && kill -0 "$(cat "$file")" 2>/dev/null && cat "$file"
}

# CPU % of one core of each pid over `measure` seconds, blank-separated,
# then the first pid's wake-ups a second. An empty pid counts 0.
cpu_percent() {
  local before=() after=() i out="" s0 s1 t0 t1
  s0=$(switches "$1")
  t0=$(date +%s%N)
  for p in "$@"; do before+=("$(run_ns "$p")"); done
  sleep "$measure"
  for p in "$@"; do after+=("$(run_ns "$p")"); done
  t1=$(date +%s%N)
  s1=$(switches "$1")
  for i in "${!before[@]}"; do
    out+=$(awk -v d=$(( after[i] - before[i] )) -v t=$(( t1 - t0 )) 'BEGIN { printf "%.2f ", 100 * d / t }')
  done
  out+=$(awk -v d=$(( s1 - s0 )) -v t=$(( t1 - t0 )) 'BEGIN { printf "%.0f", d * 1e9 / t }')
  echo "$out"
}

# System calls of the program and of the wineserver over 10 s.
syscalls() {  # label, program pid, wineserver pid
  [ "$trace" = 1 ] || return 0
  command -v strace >/dev/null 2>&1 || return 0
  local out="$bench/strace.$(echo "$1" | tr -c 'a-zA-Z0-9\n' _)"
  timeout -s INT 10 strace -c -f -p "$2" -o "$out.program" >/dev/null 2>&1
  timeout -s INT 10 strace -c -f -p "$3" -o "$out.server" >/dev/null 2>&1
  printf '%s\n' "$1" >>"$bench/strace.summary"
  for side in program server; do
    awk '/^-+ /{n++; next} n == 1 && NF >= 5 { print $4, $NF }' "$out.$side" | sort -nr >"$out.$side.sorted"
    awk -v side="$side" '{ n += $1 } END { printf "  %-8s %8d calls, the most frequent:", side, n }' "$out.$side.sorted" \
      >>"$bench/strace.summary"
    head -6 "$out.$side.sorted" | awk '{ printf " %s %s", $2, $1 } END { print "" }' >>"$bench/strace.summary"
  done
}

row() {  # label, program %, wineserver %, Xvfb %, total %, wake-ups/s, ratio
  printf '%-44s %8s %11s %6s %7s %11s %9s\n' "$@"
}

# Program, wineserver and Xvfb, kept by label for the ratios.
total_of() {
  awk -v a="$1" -v b="${2:-0}" -v c="${3:-0}" 'BEGIN { printf "%.2f", a + b + c }'
}
keep() {
  echo "$2" >"$bench/total.$1"
}
floor_total() {
  local files=("$bench"/total.floor_*)
  [ -e "${files[0]}" ] || { echo 0; return; }
  cat "${files[@]}" | awk '{ s += $1; n++ } END { printf "%.3f", s / n }'
}

# One measured row: the pid is running; prints it and keeps its total.
# Rows of the rounds (key round.*) go to their own table.
measure_row() {  # label, pid, key (or "")
  local server xvfb values total table="$bench/rows"
  server=$(wineserver_pid)
  xvfb=$(xvfb_pid)
  check_services
  read -r -a values <<<"$(cpu_percent "$2" "$server" "${xvfb:-0}")"
  [ -n "$xvfb" ] || values[2]=0
  total=$(total_of "${values[0]}" "${values[1]}" "${values[2]}")
  case "$3" in
    round.*) table="$bench/round_rows"; echo "$total" >>"$bench/$3" ;;
    warm-up) table="$bench/round_rows" ;;
    ?*) keep "$3" "$total" ;;
  esac
  echo "$1|${values[0]}|${values[1]}|${values[2]}|$total|${values[3]}" >>"$table"
  syscalls "$1" "$2" "$server"
}

tolva() {  # label, settings text, start (1) or not (0), program (default the current build), key
  local dir="$bench/run" pid program=${4:-$root/build/windows/TolvaTimer.exe}
  rm -rf "$dir"
  mkdir -p "$dir"
  printf '%b' "$2" >"$dir/tolvatimer.ini"
  (cd "$dir" && exec wine "$program") &
  pid=$!
  wine "$root/build/windows/tolvactl.exe" wait qolt_main 30
  [ "$3" = 1 ] && wine "$root/build/windows/tolvactl.exe" command 2001
  [ -s "$bench/digits_size" ] || wine "$root/build/windows/tolvactl.exe" digits-size | tr -d '\r' >"$bench/digits_size"
  sleep 3  # the start-up and the first refreshes are not measured
  measure_row "$1" "$pid" "${5:-}"
  wine "$root/build/windows/tolvactl.exe" command 40010
  wait "$pid"
}

bare_timer() {  # key
  local pid
  wine "$bench/bare_timer.exe" &
  pid=$!
  wine "$root/build/windows/tolvactl.exe" wait bare_timer 30
  sleep 3
  measure_row "Floor: bare 10 ms window timer ($1)" "$pid" "floor_$1"
  kill "$pid"  # started here; it has nothing to save
  wait "$pid" 2>/dev/null
}

least_drawing() {  # label, WIDTH HEIGHT or full, key
  local pid
  # shellcheck disable=SC2086
  wine "$bench/least_drawing.exe" "$root/resources/qolt_digital.ttf" $2 &
  pid=$!
  wine "$root/build/windows/tolvactl.exe" wait least_drawing 30
  sleep 3
  measure_row "$1" "$pid" "$3"
  kill "$pid"  # started here; it has nothing to save
  wait "$pid" 2>/dev/null
}

# The least drawing and the program in turn, in the window and full
# screen, `rounds` times; then each size's sums and their ratio.
rounds_table() {
  local normal=$1 full=$2 r size saved=$measure
  measure=$round_seconds
  rm -f "$bench"/round.* "$bench/round_rows" "$bench/digits_size"
  tolva "0: Tolva running, 620x160 (not summed)" "$normal" 1 "" warm-up  # notes the digits' size
  size=$(cat "$bench/digits_size")
  for r in $(seq "$rounds"); do
    least_drawing "$r: least drawing, ${size/ /x}" "$size" round.least_window
    tolva "$r: Tolva running, 620x160" "$normal" 1 "" round.tolva_window
    least_drawing "$r: least drawing, full screen" full round.least_full
    tolva "$r: Tolva running, full-screen" "$full" 1 "" round.tolva_full
  done
  measure=$saved
  echo "Against the least drawing: $rounds alternating rounds of $round_seconds s; digits ${size/ /x} in the window"
  row "" "program" "wineserver" "Xvfb" "total" "wake-ups/s" ""
  while IFS='|' read -r label program server xvfb total wakes; do
    row "$label" "$program" "$server" "$xvfb" "$total" "$wakes" ""
  done <"$bench/round_rows"
  local where
  for where in window full; do
    awk -v w="$where" 'FNR == 1 { f++ } { s[f] += $1 }
      END { printf "%-7s sums of the totals: least drawing %.2f, Tolva %.2f; ratio %.2fx\n", w, s[1], s[2],
            (s[1] > 0 ? s[2] / s[1] : 0) }' "$bench/round.least_$where" "$bench/round.tolva_$where"
  done
  echo
}

kronometer_run() {  # label, size WxH
  command -v kronometer >/dev/null 2>&1 || return 0
  local home="$root/build/bench/kronometer-home" pid window values total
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
  xdotool windowsize "$window" "${2%x*}" "${2#*x}" 2>/dev/null
  # Space starts and pauses Kronometer's stopwatch.
  xdotool windowfocus --sync "$window" key --window "$window" space
  sleep 3
  read -r -a values <<<"$(cpu_percent "$pid")"
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  echo "$1|${values[0]}|-|-|${values[0]}|${values[1]}" >>"$bench/rows"
}

body() {
  local normal='[WindowPos]\r\nXNormal=100\r\nYNormal=100\r\n[Display]\r\nRefreshFreq=100\r\n'
  local full='[WindowPos]\r\nCompact=2\r\n[Display]\r\nRefreshFreq=100\r\n'
  local seconds="${normal}[TimeFormat]\r\nDecimals=No\r\n"
  rm -f "$bench/rows" "$bench/strace.summary"
  echo "Machine: $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg) at the start"
  rounds_table "$normal" "$full"
  bare_timer before
  [ -n "$before" ] && tolva "Tolva running, 620x160" "$normal" 1
  [ -n "$before" ] && tolva "Tolva before, running, 620x160" "$normal" 1 "$before"
  [ -n "$before" ] && tolva "Tolva running, full-screen" "$full" 1
  [ -n "$before" ] && tolva "Tolva before, running, full-screen" "$full" 1 "$before"
  tolva "Tolva running, whole seconds, 620x160" "$seconds" 1
  tolva "Tolva stopped, 620x160" "$normal" 0
  kronometer_run "Kronometer running, 620x160" 620x160
  bare_timer after
  local floor
  floor=$(floor_total)
  echo "CPU in % of one core over ${measure} s; the floor is the mean of its two rows ($floor %)"
  row "" "program" "wineserver" "Xvfb" "total" "wake-ups/s" "to floor"
  while IFS='|' read -r label program server xvfb total wakes; do
    row "$label" "$program" "$server" "$xvfb" "$total" "$wakes" \
      "$(awk -v t="$total" -v f="$floor" 'BEGIN { if (f > 0) printf "%.2f", t / f; else print "-" }')"
  done <"$bench/rows"
  echo "Machine: load average $(cut -d' ' -f1-3 /proc/loadavg) at the end"
  if [ -s "$bench/strace.summary" ]; then
    echo
    echo "System calls over 10 s (strace -c -f), the most frequent first"
    cat "$bench/strace.summary"
  fi
}

export -f run_ns switches wineserver_pid prefix_processes check_services xvfb_pid cpu_percent syscalls row total_of \
  keep floor_total measure_row tolva least_drawing rounds_table bare_timer kronometer_run body
exec "$root/tools/harness.sh" run bash -c body
