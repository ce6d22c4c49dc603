// Times one refresh of the digits under Wine, in process: a new text of
// equal-width digits put in place, drawn into the off-screen picture and
// copied to the window, as the refresh timer does it a hundred times a
// second. Prints microseconds per refresh for a normal window and a full
// screen, and the parts of it; it measures, it asserts nothing.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "base/handles.h"
#include "display/display.h"
#include "display/display_text.h"
#include "display/font.h"
#include "engine/engine_platform.h"
#include "format/time_format.h"

namespace {

constexpr int kRefreshes = 2000;

double Seconds() {
  LARGE_INTEGER count, frequency;
  QueryPerformanceCounter(&count);
  QueryPerformanceFrequency(&frequency);
  return static_cast<double>(count.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// The median microseconds of one call of `step(i)` over kRefreshes calls,
// the screen flushed as the message loop would between two of them (the
// median: Xvfb's own pace makes single calls wait now and then). Unflushed,
// the call alone: the drawing without the wait for the X server, which
// steadies the figure.
template <typename Step>
double PerRefresh(Step step, bool flushed = true) {
  MSG msg;
  std::vector<double> times(kRefreshes);
  for (int i = 0; i < kRefreshes; ++i) {
    double start = Seconds();
    step(i);
    if (flushed) {
      PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);  // lets Wine put the window's picture on screen
    }
    times[i] = (Seconds() - start) * 1e6;
  }
  std::nth_element(times.begin(), times.begin() + kRefreshes / 2, times.end());
  return times[kRefreshes / 2];
}

void Measure(const char* label, int width, int height) {
  MoveWindow(MainWindowHandle(), 0, 0, width, height, TRUE);
  MoveWindow(digitsWindow, 0, 0, width, height, TRUE);
  std::strcpy(displayText, FormatTime(0));
  ResizeDrawingArea(width, height);
  RequestRepaint(1);
  UpdateWindow(digitsWindow);
  double loop = PerRefresh([](int) {});
  auto tick = [](int i) {
    int same = ReplaceDisplayText(FormatTime(10 * static_cast<int64_t>(i)));
    if (same >= 0) {
      EngineTextChanged(same);
    }
  };
  double refresh = PerRefresh(tick);
  double drawn = PerRefresh(tick, false);
  RECT last{width * 8 / 10, 0, width, height};
  double copy = PerRefresh([&](int) {
    BitBlt(digitsWindowDC, last.left, 0, last.right - last.left, height, memoryDC, last.left, 0, SRCCOPY);
  });
  double text = PerRefresh([&](int i) {
    std::strcpy(displayText, FormatTime(10 * static_cast<int64_t>(i)));
    IntersectClipRect(memoryDC, last.left, last.top, last.right, last.bottom);
    RECT whole{0, 0, drawingWidth, drawingHeight};
    DrawDisplayText(&whole, false);
    SelectClipRgn(memoryDC, nullptr);
  });
  std::printf("%-24s %8.1f %8.1f %8.1f %8.1f %8.1f\n", label, loop, refresh - loop, drawn, copy - loop, text - loop);
}

}  // namespace

int main() {
  SetProgramInstance(GetModuleHandleA(nullptr));
  SetMainWindowHandle(CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 620, 120, nullptr, nullptr,
                                   ProgramInstance(), nullptr));
  LoadDigitFontResource();
  SelectDigitalFont();
  CreateDigitsWindow(MainWindowHandle());
  int screenWidth = GetSystemMetrics(SM_CXSCREEN), screenHeight = GetSystemMetrics(SM_CYSCREEN);
  std::printf("Median microseconds of one refresh of %d, hundredths counting up; the loop's own time is taken off the rest but the unflushed call\n",
              kRefreshes);
  std::printf("%-24s %8s %8s %8s %8s %8s\n", "", "loop", "refresh", "unflushed", "copy 1/5", "text 1/5");
  Measure("digits 600 x 100", 600, 100);
  char label[32];
  std::snprintf(label, sizeof label, "full screen %d x %d", screenWidth, screenHeight);
  Measure(label, screenWidth, screenHeight);
  DestroyWindow(MainWindowHandle());
  return 0;
}
