// The real results export and stopwatch file load under Wine, for a list of
// many rows: the whole of each beside a plain write or read of the same
// bytes, and the parts of the export (fetching the rows, each column's cell
// texts). Built and run by bench/results_export_wine.sh.
#include <windows.h>

#include <commctrl.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/handles.h"
#include "base/settings.h"
#include "engine/engine.h"
#include "format/time_format.h"
#include "results/results.h"
#include "results/results_text.h"
#include "results/stopwatch_file_win.h"

namespace {

constexpr int kRows = 100000;
constexpr int kRuns = 5;

double Milliseconds(LONGLONG ticks) {
  LARGE_INTEGER f;
  QueryPerformanceFrequency(&f);
  return static_cast<double>(ticks) * 1e3 / static_cast<double>(f.QuadPart);
}

LONGLONG Now() {
  LARGE_INTEGER c;
  QueryPerformanceCounter(&c);
  return c.QuadPart;
}

// The fastest of kRuns runs, in milliseconds.
template <typename Work>
double Best(Work work) {
  double best = 1e300;
  for (int i = 0; i < kRuns; ++i) {
    LONGLONG start = Now();
    work();
    double ms = Milliseconds(Now() - start);
    best = ms < best ? ms : best;
  }
  return best;
}

void RawWrite(const std::string& path, const void* data, size_t size) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  DWORD written = 0;
  WriteFile(file, data, static_cast<DWORD>(size), &written, nullptr);
  CloseHandle(file);
}

size_t RawRead(const std::string& path) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  LARGE_INTEGER size;
  GetFileSizeEx(file, &size);
  char* bytes = new char[static_cast<size_t>(size.QuadPart)];
  DWORD got = 0;
  ReadFile(file, bytes, static_cast<DWORD>(size.QuadPart), &got, nullptr);
  CloseHandle(file);
  delete[] bytes;
  return got;
}

void FillList() {
  BeginResultsBatch();
  for (int i = 0; i < kRows; ++i) {
    LocalTime t{2024, 5, 0, 17, static_cast<uint16_t>(9 + i / 3600000), static_cast<uint16_t>(i / 60 % 60),
                static_cast<uint16_t>(i % 60), 0};
    int row = AddResult(1000ull * i + 37, i % 5 != 0 ? &t : nullptr, i % 2);
    if (i % 3 != 0) {
      SetResultComment(row, ("lap " + std::to_string(i)).c_str());
    }
  }
  EndResultsBatch();
}

}  // namespace

int main() {
  INITCOMMONCONTROLSEX icc{sizeof icc, ICC_LISTVIEW_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&icc);
  char folder[MAX_PATH];
  GetTempPathA(MAX_PATH, folder);
  std::string dir = folder;
  lstrcpynA(SettingsPath, (dir + "tolva_bench_export.ini").c_str(), MAX_PATH);  // absent: default widths
  SetProgramInstance(GetModuleHandleA(nullptr));
  CreateResultsWindow();
  engine = Engine{};
  engine.mode = ModeStopwatch;
  timeFormat = TimeFormat{1, 1, 1, 1, 100, 2, Down, ':', '.'};

  LONGLONG start = Now();
  FillList();
  std::printf("%d rows added in %.0f ms\n", kRows, Milliseconds(Now() - start));

  TextBytes sample = ResultsText();
  std::string textPath = dir + "tolva_bench_export.txt";
  std::printf("export, %zu bytes (milliseconds, best of %d):\n", sample.size, kRuns);
  double raw = Best([&] { RawWrite(textPath, sample.bytes.get(), sample.size); });
  double text = Best([] { ResultsText(); });
  double save = Best([&] { WriteResultsTextFile(textPath.c_str()); });
  std::printf("  plain write of the bytes            %8.2f\n", raw);
  std::printf("  ResultsText                         %8.2f\n", text);
  std::printf("  WriteResultsTextFile                %8.2f   ratio %.2f\n", save, save / raw);
  double rows = Best([] {
    for (int row = 0; row < kRows; ++row) {
      ResultAt(row);
    }
  });
  std::printf("  of which: ResultAt of every row     %8.2f\n", rows);
  for (int column = 0; column < kResultColumns; ++column) {
    double cells = Best([column] {
      char buffer[kResultCellMax + 1];
      for (int row = 0; row < kRows; ++row) {
        ResultCellText(row, column, buffer);
      }
    });
    std::printf("  ResultCellText column %d, less ResultAt %6.2f\n", column, cells - rows);
  }

  std::string filePath = dir + "tolva_bench_load.qolt";
  SaveStopwatchFile(filePath.c_str());
  std::printf("stopwatch file, %zu bytes (milliseconds, best of %d):\n", RawRead(filePath), kRuns);
  double read = Best([&] { RawRead(filePath); });
  double load = Best([&] { LoadStopwatchFile(filePath.c_str()); });
  std::printf("  plain read of the bytes             %8.2f\n", read);
  std::printf("  LoadStopwatchFile (with the list)   %8.2f\n", load);
  DeleteFileA(textPath.c_str());
  DeleteFileA(filePath.c_str());
  DestroyWindow(resultsWindow);
  return 0;
}
