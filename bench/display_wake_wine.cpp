// A running stopwatch's refreshes under Wine, in process, as the program
// runs them: its engine, its refresh timer, its digits window. For each
// format it counts the timer's wakes a second and measures how late each
// change of the text reaches the screen after the moment it is due, from
// the engine's own time. Prints figures; it asserts nothing.
#include <windows.h>
#include <mmsystem.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/clock_win.h"
#include "base/handles.h"
#include "display/display.h"
#include "display/display_text.h"
#include "display/font.h"
#include "engine/engine.h"
#include "engine/refresh_period.h"
#include "format/time_format.h"

namespace {

double QpcMs() {
  LARGE_INTEGER count, frequency;
  QueryPerformanceCounter(&count);
  QueryPerformanceFrequency(&frequency);
  return static_cast<double>(count.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

// The program's tick is a whole millisecond of a finer clock: its offset
// from the performance counter, so that a tick's true start can be placed.
double TickOffset() {
  double best = -1e18;
  for (int i = 0; i < 20000; ++i) {
    double q = QpcMs();
    best = std::max(best, static_cast<double>(NowTick()) - q);
  }
  return best;
}

struct Figures {
  double wakesPerSecond;
  double changesPerSecond;
  double medianLateMs;
  double worstLateMs;
};

// Runs the message loop for `seconds` with the stopwatch started, the text
// changing every `unitMs` of its value.
Figures Run(double seconds, uint64_t unitMs, double offset) {
  EngineReset(ResetSource::Internal);
  EngineStart(nullptr);
  std::vector<double> late;
  int wakes = 0;
  double end = QpcMs() + seconds * 1000.0;
  std::string shown = displayText;
  MSG msg;
  while (QpcMs() < end && GetMessageA(&msg, nullptr, 0, 0) > 0) {
    bool timer = msg.message == WM_TIMER;
    DispatchMessageA(&msg);
    if (!timer) {
      continue;
    }
    ++wakes;
    PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);  // Wine puts the window's picture on screen
    double reached = QpcMs();
    if (shown != displayText) {
      shown = displayText;
      // The value now, and the tick at which it last crossed a unit.
      uint64_t tick = NowTick();
      uint64_t value = EngineShownValue(tick);
      uint64_t due = tick - value % unitMs;
      late.push_back(reached - (static_cast<double>(due) - offset));
    }
  }
  EngineStop(nullptr);
  Figures f{};
  f.wakesPerSecond = wakes / seconds;
  f.changesPerSecond = static_cast<double>(late.size()) / seconds;
  if (!late.empty()) {
    std::sort(late.begin(), late.end());
    f.medianLateMs = late[late.size() / 2];
    f.worstLateMs = late.back();
  }
  return f;
}

}  // namespace

int main() {
  timeBeginPeriod(1);
  SetPriorityClass(GetCurrentProcess(), HIGH_PRIORITY_CLASS);
  SetProgramInstance(GetModuleHandleA(nullptr));
  SetMainWindowHandle(CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 620, 120, nullptr, nullptr,
                                   ProgramInstance(), nullptr));
  LoadDigitFontResource();
  SelectDigitalFont();
  CreateDigitsWindow(MainWindowHandle());
  MoveWindow(digitsWindow, 0, 0, 600, 100, TRUE);
  ResizeDrawingArea(600, 100);
  UpdateWindow(digitsWindow);
  double offset = TickOffset();
  const char* env = std::getenv("BENCH_SECONDS");
  double seconds = env != nullptr ? std::atof(env) : 10.0;

  struct Case {
    const char* name;
    int32_t decimals;
    uint32_t decimalsAre;
    int32_t freq;
    uint64_t unitMs;
  };
  const Case cases[] = {
      {"whole seconds, 100 Hz", 0, 100, 100, 1000},
      {"tenths, 100 Hz", 1, 10, 100, 100},
      {"hundredths, 100 Hz", 1, 100, 100, 10},
      {"whole seconds, 1 Hz", 0, 100, 1, 1000},
  };
  std::printf("Over %.0f s each: the refresh timer's wakes a second, the text's changes a second, and how late\n"
              "each change reached the screen after its moment (ms, median and worst)\n",
              seconds);
  std::printf("%-24s %8s %8s %8s %8s\n", "", "wakes/s", "changes", "median", "worst");
  for (const Case& c : cases) {
    timeFormat.decimals = c.decimals;
    timeFormat.decimalsAre = c.decimalsAre;
    RefreshFreq = c.freq;
    // The digits fitted to this format's text, as the program's layout does.
    ReplaceDisplayText(FormatTime(0));
    FitDigitFont(drawingWidth, drawingHeight);
    RequestRepaint(1);
    UpdateWindow(digitsWindow);
    Figures f = Run(seconds, c.unitMs, offset);
    std::printf("%-24s %8.1f %8.1f %8.2f %8.2f\n", c.name, f.wakesPerSecond, f.changesPerSecond, f.medianLateMs,
                f.worstLateMs);
  }
  DestroyWindow(MainWindowHandle());
  timeEndPeriod(1);
  return 0;
}
