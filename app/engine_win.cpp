// The engine's platform side on Windows: the clock, the two windowless
// thread timers and their callbacks, and the calls into the toolbar, the
// digits window, the results list, the titles and the alarm.
#include <windows.h>

#include "app/alarm.h"
#include "app/app.h"
#include "app/titles.h"
#include "app/toolbar.h"
#include "app/window_modes.h"
#include "base/clock_win.h"
#include "base/handles.h"
#include "display/colours.h"
#include "display/display.h"
#include "engine/engine.h"
#include "engine/engine_platform.h"
#include "format/format_win.h"
#include "resources/resource.h"
#include "results/results.h"
#include "results/stopwatch_file_win.h"

namespace {

// Thread timers have no window: their WM_TIMER belongs to the thread and is
// dispatched by whichever loop runs, so the display keeps running while a
// menu or a modal dialog is open.
// The changed digits reach the screen within the tick: the display draws
// and copies them at once (RequestTextRepaint), so no UpdateWindow follows.
void CALLBACK OnRefreshTimer(HWND, UINT, UINT_PTR, DWORD) {
  EngineRefresh(1);
}

void CALLBACK OnExpiryTimer(HWND, UINT, UINT_PTR, DWORD) {
  OnCountdownExpired();
}

}  // namespace

uint64_t EngineClock() {
  return NowTick();
}

LocalTime EngineLocalTime() {
  return CurrentLocalTime();
}

uintptr_t EngineArmRefreshTimer(uintptr_t id, uint32_t periodMs) {
  // With no window, an existing id is re-timed in place and 0 makes a new one.
  return SetTimer(nullptr, id, periodMs, OnRefreshTimer);
}

uintptr_t EngineArmExpiryTimer(uint32_t periodMs) {
  // A period of 0 becomes the platform's shortest, USER_TIMER_MINIMUM.
  return SetTimer(nullptr, 0, periodMs, OnExpiryTimer);
}

void EngineKillTimer(uintptr_t id) {
  if (id != 0) {
    KillTimer(nullptr, id);
  }
}

void EngineShowStartStop(int32_t label) {
  SetStartStopButton(label);
}

void EngineEnableButton(int32_t command, int32_t enabled) {
  EnableToolbarButton(command, enabled);
}

const char* EngineClockText() {
  LocalTime now = CurrentLocalTime();
  return FormatClockTime(&now);
}

void EngineTextChanged(int firstChanged) {
  TextWidthChange change = CheckTextWidth(drawingWidth, drawingHeight, MainWindowKeepsItsSize());
  if (change.resize) {
    FollowTextWidth(change);  // the layout repaints
  } else {
    RequestTextRepaint(firstChanged);
  }
  AnnounceTextChange(engine.refreshTimer != 0);
}

void EngineAnnounceText() {
  AnnounceTextChange(false);
}

void EngineInvertDisplay() {
  InvertDisplay();
}

void EngineEndSnapFeedback(int32_t afterMs) {
  EndLapInversionAfter(afterMs);
}

int EngineResultCount() {
  return ResultCount();
}

void EngineAddResult(uint64_t time, const LocalTime* localTime, int live) {
  AddResult(time, localTime, live);
}

uint64_t EngineResultUnits(int row) {
  return ResultUnits(row);
}

void EngineDeleteResult(int row) {
  DeleteResult(row);
}

void EngineUpdatePercentages(int count, uint64_t total) {
  UpdatePercentages(count, total);
}

void EngineClearResults() {
  ClearResults();
}

void EngineStopAlarm() {
  if (colours.flashing) {
    StopFlashing();
  }
}

void EngineStopAlarmAudio() {
  CloseAlarmAudio();
}

void EngineForgetStopwatchFile() {
  CurrentStopwatchFile[0] = '\0';
  UpdateTitle();
}

void EngineAlarmDue() {
  // The alarm may show a message box (through Close) or destroy the window:
  // neither may happen inside this timer callback's dispatch, so it runs from
  // the main window's own message.
  if (MainWindowHandle() != nullptr) {
    PostMessageA(MainWindowHandle(), WM_APP_ALARM, 0, 0);
  }
}
