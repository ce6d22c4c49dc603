// The results window under Wine with a large list: opening a 100 000-row
// stopwatch file into it, then adding one Snap row at a time, each with the
// window shown and hidden, every time up to the list painted on screen; then
// the same Snaps with the recovery journal holding every row.
// Built and run by bench/results_list_wine.sh.
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/handles.h"
#include "base/settings.h"
#include "engine/engine.h"
#include "format/time_format.h"
#include "results/journal_win.h"
#include "results/results.h"
#include "results/stopwatch_file_win.h"

namespace {

constexpr int kFileRows = 100000;
constexpr int kSnaps = 200;

LONGLONG Now() {
  LARGE_INTEGER c;
  QueryPerformanceCounter(&c);
  return c.QuadPart;
}

double Milliseconds(LONGLONG ticks) {
  LARGE_INTEGER f;
  QueryPerformanceFrequency(&f);
  return static_cast<double>(ticks) * 1e3 / static_cast<double>(f.QuadPart);
}

// Everything the thread has to do, the list's paint included: WM_PAINT comes
// once nothing else is queued, as in the program's own message loop.
void Pump() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

void Put(std::string* b, uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) {
    b->push_back(static_cast<char>(value >> (8 * i)));
  }
}

// A stopped stopwatch file of `rows` Snaps a second apart, each with a local
// time and every tenth with a comment, written byte by byte.
std::string LargeFile(int rows) {
  std::string b = "QOLT\x07";
  Put(&b, 0, 4);  // stopwatch
  Put(&b, 3, 4);  // stopped
  Put(&b, static_cast<uint64_t>(rows) * 1000, 8);
  for (uint64_t field : {9, 30, 0, 17, 5, 2024}) {
    Put(&b, field, 2);
  }
  for (int i = 0; i < rows; ++i) {
    b.push_back(static_cast<char>(i % 7 != 0));
    Put(&b, static_cast<uint64_t>(i + 1) * 1000 + 37, 8);
    b.push_back(1);
    for (int field : {9, 30, i % 60, 17, 5, 2024}) {
      Put(&b, field, 2);
    }
    std::string comment = i % 10 == 0 ? "lap " + std::to_string(i + 1) : "";
    Put(&b, comment.size(), 2);
    b += comment;
  }
  return b;
}

struct Summary {
  double median, mean, nearWorst, worst;  // nearWorst: the 95th percentile
};

Summary Summarise(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  double sum = 0;
  for (double x : v) {
    sum += x;
  }
  return {v[v.size() / 2], sum / static_cast<double>(v.size()), v[v.size() * 95 / 100], v.back()};
}

void PrintLine(const char* what, Summary s) {
  std::printf("  %-38s median %6.3f  mean %6.3f  95%% %6.3f  worst %6.3f\n", what, s.median, s.mean, s.nearWorst,
              s.worst);
}

// Opening the file: the load itself, then until the list has painted.
void TimeLoad(const std::string& path, bool shown) {
  ShowWindow(resultsWindow, shown ? SW_SHOWNOACTIVATE : SW_HIDE);
  Pump();
  ClearResults();
  Pump();
  LONGLONG start = Now();
  int result = static_cast<int>(LoadStopwatchFile(path.c_str()));
  LONGLONG loaded = Now();
  Pump();
  LONGLONG painted = Now();
  std::printf("  window %-6s load %8.1f  until painted %8.1f   (%d rows, result %d)\n", shown ? "shown" : "hidden",
              Milliseconds(loaded - start), Milliseconds(painted - start), ResultCount(), result);
}

// One Snap row after another at the end of the list: AddResult as the
// engine calls it, then the thread's work until the list has painted.
void TimeSnaps(bool shown, const char* with = "") {
  ShowWindow(resultsWindow, shown ? SW_SHOWNOACTIVATE : SW_HIDE);
  Pump();
  std::vector<double> add, total;
  uint64_t time = static_cast<uint64_t>(ResultCount() + 1) * 1000;
  for (int i = 0; i < kSnaps; ++i) {
    SYSTEMTIME now;
    GetLocalTime(&now);
    LocalTime local;
    static_assert(sizeof local == sizeof now);
    std::memcpy(&local, &now, sizeof local);
    LONGLONG start = Now();
    AddResult(time += 1234, &local, 1);
    LONGLONG added = Now();
    Pump();
    LONGLONG painted = Now();
    add.push_back(Milliseconds(added - start));
    total.push_back(Milliseconds(painted - start));
  }
  std::printf("window %s%s, %d Snaps from %d rows on (ms):\n", shown ? "shown" : "hidden", with, kSnaps,
              ResultCount() - kSnaps);
  PrintLine("AddResult", Summarise(add));
  PrintLine("AddResult and the paint until idle", Summarise(total));
}

}  // namespace

int main() {
  SetProgramInstance(GetModuleHandleA(nullptr));
  INITCOMMONCONTROLSEX icc{sizeof icc, ICC_LISTVIEW_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&icc);
  char dir[MAX_PATH];
  GetTempPathA(MAX_PATH, dir);
  std::string folder = std::string(dir) + "tolva-results-list-bench";
  CreateDirectoryA(folder.c_str(), nullptr);
  std::string settings = folder + "\\tolvatimer.ini", path = folder + "\\large.qolt";
  HANDLE f = CreateFileA(settings.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  CloseHandle(f);  // empty settings: every default
  lstrcpynA(SettingsPath, settings.c_str(), MAX_PATH);
  std::string bytes = LargeFile(kFileRows);
  f = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD written = 0;
  WriteFile(f, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(f);

  engine = Engine{};
  engine.mode = ModeStopwatch;
  timeFormat = TimeFormat{1, 1, 1, 1, 100, 2, Down, ':', '.'};
  CreateResultsWindow();
  // The window as start-up places it by default: 700 by 250.
  SetWindowPos(resultsWindow, nullptr, 40, 40, 700, 250, SWP_NOZORDER | SWP_NOACTIVATE);

  std::printf("opening a %d-row stopwatch file (%zu bytes) (ms):\n", kFileRows, bytes.size());
  TimeLoad(path, false);
  TimeLoad(path, true);
  TimeSnaps(true);
  TimeSnaps(false);
  // The journal: opening the file empties it (the rows are the file's), the
  // first Snap after that writes every row once, and each one after it
  // appends its record and flushes it.
  OpenJournal();
  TimeLoad(path, true);
  SYSTEMTIME now;
  GetLocalTime(&now);
  LocalTime local;
  std::memcpy(&local, &now, sizeof local);
  LONGLONG start = Now();
  AddResult(static_cast<uint64_t>(ResultCount() + 1) * 1000, &local, 1);
  std::printf("  the first Snap after the file, writing all %d rows to the journal: %.1f ms\n", ResultCount(),
              Milliseconds(Now() - start));
  Pump();
  TimeSnaps(true, " with the journal");
  CloseJournal();
  // A short list for comparison: there the scroll thumb moves at every row.
  ClearResults();
  BeginResultsBatch();
  for (int i = 0; i < 1000; ++i) {
    AddResult(static_cast<uint64_t>(i + 1) * 1000, nullptr, 1);
  }
  EndResultsBatch();
  TimeSnaps(true);
  DestroyWindow(resultsWindow);
  DeleteFileA(path.c_str());
  DeleteFileA(settings.c_str());
  RemoveDirectoryA(folder.c_str());
  return 0;
}
