#!/usr/bin/env bash
# Time from starting the program (stripped, as released) to its first
# painted digits under Wine on Xvfb, beside a minimal Win32 program that
# opens a 620 x 160 window and paints a line of text, and the same minimal
# program made to import the
# system DLLs that the program's import table names (which Wine loads at
# process start). A probe starts each in a fresh folder, watches the screen
# every millisecond until the digits (or the text) appear in its window,
# then closes it. Then the resident memory of each, the program and the
# minimal window BENCH_HOLD_MS (default 3000) after the first paint, when
# what the program does after it is done too.
# BENCH_RUNS (default 10) runs each, in turn; prints each median and the
# ratio to the minimal window. It measures, it asserts nothing.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
export root
export runs=${BENCH_RUNS:-10}
export hold=${BENCH_HOLD_MS:-3000}
export bench="$root/build/bench/startup_time"

make -C "$root" --no-print-directory windows >/dev/null || exit 1
mkdir -p "$bench"
# The program as the release zip has it: stripped. Under Wine the build's
# debugging sections would be read into memory with the image (its file
# alignment is less than a page), which adds some 1.8 MB to what is
# resident and to what is read at each start.
x86_64-w64-mingw32-strip -o "$bench/TolvaTimer.exe" "$root/build/windows/TolvaTimer.exe" || exit 1

cat >"$bench/minimal.cpp" <<'CPP'
// The reference: a window that paints a line of text, nothing more.
#include <windows.h>
LRESULT CALLBACK MinimalProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window, &paint);
      TextOutA(dc, 20, 20, "00:00:00.00", 11);
      EndPaint(window, &paint);
      return 0;
    }
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}
int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = MinimalProc;
  wc.hInstance = instance;
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = "minimal_window";
  RegisterClassA(&wc);
  HWND window = CreateWindowExA(0, "minimal_window", "Minimal", WS_OVERLAPPEDWINDOW, 200, 300, 620, 160, nullptr,
                                nullptr, instance, nullptr);
  ShowWindow(window, show);
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return 0;
}
CPP

cat >"$bench/probe.cpp" <<'CPP'
// probe PROGRAM CLASS CHILD-CLASS|- FOLDER [HOLD-MS]: starts PROGRAM in
// FOLDER and prints the milliseconds until its window of CLASS (or that
// window's child of CHILD-CLASS) shows ink on the screen; with HOLD-MS,
// that many milliseconds later also its resident memory in KB. Then closes
// it. Built with the end-to-end driver, whose window finding and screen
// capture it uses.
#include <windows.h>

#include <psapi.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

#include "tests/support/driver.h"

// Whether the capture holds pixels clearly unlike its commonest colour.
bool HasInk(const driver::Pixels& p) {
  std::map<uint32_t, size_t> counts;
  for (uint32_t c : p.rgb) {
    ++counts[c];
  }
  uint32_t common = 0;
  size_t most = 0;
  for (auto& [c, k] : counts) {
    if (k > most) {
      most = k;
      common = c;
    }
  }
  size_t ink = 0;
  for (uint32_t c : p.rgb) {
    int d = static_cast<int>(c & 0xFF) - static_cast<int>(common & 0xFF);
    ink += (d > 96 || d < -96) ? 1 : 0;
  }
  return ink > 50;
}

int main(int argc, char** argv) {
  if (argc < 5) {
    return 2;
  }
  LARGE_INTEGER frequency, start, now;
  QueryPerformanceFrequency(&frequency);
  STARTUPINFOA si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  std::vector<char> command(argv[1], argv[1] + lstrlenA(argv[1]) + 1);
  QueryPerformanceCounter(&start);
  if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, argv[4], &si, &pi)) {
    return 1;
  }
  double elapsed = -1;
  HWND main = nullptr;
  for (;;) {
    QueryPerformanceCounter(&now);
    double ms = 1000.0 * (now.QuadPart - start.QuadPart) / frequency.QuadPart;
    if (ms > 30000) {
      break;
    }
    if (main == nullptr) {
      main = driver::FindWindowOf(argv[2], pi.dwProcessId, 0);  // one look, no waiting
    }
    if (main != nullptr) {
      HWND target = argv[3][0] == '-' ? main : driver::FindChild(main, argv[3]);
      if (target != nullptr && HasInk(driver::CaptureClient(target))) {
        QueryPerformanceCounter(&now);
        elapsed = 1000.0 * (now.QuadPart - start.QuadPart) / frequency.QuadPart;
        break;
      }
    }
    Sleep(1);
  }
  if (argc > 5 && elapsed >= 0) {
    Sleep(std::strtoul(argv[5], nullptr, 10));
    PROCESS_MEMORY_COUNTERS memory{};
    memory.cb = sizeof memory;
    GetProcessMemoryInfo(pi.hProcess, &memory, sizeof memory);
    std::printf("%.1f %zu\n", elapsed, memory.WorkingSetSize / 1024);
  } else {
    std::printf("%.1f\n", elapsed);
  }
  if (main != nullptr) {
    PostMessageA(main, WM_CLOSE, 0, 0);
  }
  if (WaitForSingleObject(pi.hProcess, 10000) != WAIT_OBJECT_0) {
    TerminateProcess(pi.hProcess, 1);  // the probe's own child
  }
  CloseHandle(pi.hProcess);
  CloseHandle(pi.hThread);
  return elapsed < 0 ? 1 : 0;
}
CPP

compile() {  # name, flags...
  local name=$1
  shift
  x86_64-w64-mingw32-g++ -O2 -static -o "$bench/$name.exe" "$bench/$name.cpp" "$@" || exit 1
}
compile probe -I"$root" "$root"/tests/support/driver_*.cpp "$root"/tests/support/window_manager.cpp -lgdi32 -luser32 -lpsapi
compile minimal -mwindows -lgdi32 -luser32
# The minimal window again, made to import every DLL that the program's
# import table names (the ones Wine loads before WinMain; delay-loaded ones
# are not in it): one function of each is kept by an undefined-symbol flag.
imports=()
dlls=()
while read -r dll function; do
  dlls+=("$dll")
  lib=$(echo "${dll%.*}" | tr 'A-Z' 'a-z')
  case $lib in
    kernel32 | msvcrt) ;;  # the minimal window imports them already
    *) imports+=("-Wl,-u,__imp_$function" "-l$lib") ;;
  esac
done < <(x86_64-w64-mingw32-objdump -p "$root/build/windows/TolvaTimer.exe" |
  awk '/DLL Name:/ { dll = $3; first = 1; next } dll != "" && first && /^\t[0-9a-f]+\t *[0-9]+ +[A-Za-z_]/ { print dll, $3; first = 0 }')
export program_dlls="${dlls[*]}"
cp "$bench/minimal.cpp" "$bench/minimal_imports.cpp"
compile minimal_imports -mwindows "${imports[@]}" -lgdi32 -luser32

median() {
  sort -n | awk '{ v[NR] = $1 } END { if (NR == 0) { print "-"; exit } print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

ratios() {  # the program's, the minimal window's, the minimal window's with the imports
  awk -v t="$1" -v m="$2" -v n="$3" \
    'BEGIN { if (m > 0) printf "  ratio to the minimal window %.2f (with the same imports %.2f)\n", t / m, n / m }'
}

body() {
  local i tolva=() minimal=() imports=() dir="$bench/run"
  echo "Machine: $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg) at the start"
  for i in $(seq "$runs"); do
    rm -rf "$dir"
    mkdir -p "$dir"
    tolva+=("$(wine "$bench/probe.exe" "$bench/TolvaTimer.exe" qolt_main qolt_ib "$dir")")
    minimal+=("$(wine "$bench/probe.exe" "$bench/minimal.exe" minimal_window - "$dir")")
    imports+=("$(wine "$bench/probe.exe" "$bench/minimal_imports.exe" minimal_window - "$dir")")
  done
  local t m n
  t=$(printf '%s\n' "${tolva[@]}" | median)
  m=$(printf '%s\n' "${minimal[@]}" | median)
  n=$(printf '%s\n' "${imports[@]}" | median)
  echo "Start to first painted digits, median of $runs runs (ms)"
  echo "  the program imports at load: $program_dlls"
  printf '  %-40s %8s   runs: %s\n' "Tolva Timer" "$t" "${tolva[*]}"
  printf '  %-40s %8s   runs: %s\n' "minimal Win32 window" "$m" "${minimal[*]}"
  printf '  %-40s %8s   runs: %s\n' "minimal window, the program's imports" "$n" "${imports[*]}"
  ratios "$t" "$m" "$n"
  # Resident memory once the start-up is over, each in turn.
  local tolva_kb=() minimal_kb=() imports_kb=()
  for i in $(seq "$runs"); do
    rm -rf "$dir"
    mkdir -p "$dir"
    tolva_kb+=("$(wine "$bench/probe.exe" "$bench/TolvaTimer.exe" qolt_main qolt_ib "$dir" "$hold" |
      awk '{ print $2 }')")
    minimal_kb+=("$(wine "$bench/probe.exe" "$bench/minimal.exe" minimal_window - "$dir" "$hold" | awk '{ print $2 }')")
    imports_kb+=("$(wine "$bench/probe.exe" "$bench/minimal_imports.exe" minimal_window - "$dir" "$hold" |
      awk '{ print $2 }')")
  done
  t=$(printf '%s\n' "${tolva_kb[@]}" | median)
  m=$(printf '%s\n' "${minimal_kb[@]}" | median)
  n=$(printf '%s\n' "${imports_kb[@]}" | median)
  echo "Resident memory ${hold} ms after the first paint, median of $runs runs (KB)"
  printf '  %-40s %8s   runs: %s\n' "Tolva Timer" "$t" "${tolva_kb[*]}"
  printf '  %-40s %8s   runs: %s\n' "minimal Win32 window" "$m" "${minimal_kb[*]}"
  printf '  %-40s %8s   runs: %s\n' "minimal window, the program's imports" "$n" "${imports_kb[*]}"
  ratios "$t" "$m" "$n"
  echo "Machine: load average $(cut -d' ' -f1-3 /proc/loadavg) at the end"
}

export -f median ratios body
exec "$root/tools/harness.sh" run bash -c body
