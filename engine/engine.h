// The engine: the state machine behind the one time display (start, stop,
// snap, reset, refresh) in the stopwatch, countdown, count-up and clock modes.
// Portable: it reaches the platform only through engine/engine_platform.h.
#pragma once
#include <cstdint>

#include "engine/time_base.h"

enum EngineStateRow : int32_t {
  StateInitial = 0,
  StateReset = 1,
  StateRunning = 2,
  StateStopped = 3,
  StateSnapped = 4,
  StateExpired = 5,
  StateClock = 6,
};

// Columns of ButtonStateTable.
enum ButtonStateColumn : int32_t {
  ColumnLabel = 0,      // -1 none, 0 "Start", 1 "Stop"
  ColumnStartStop = 1,  // enabled flags of the buttons 2001, 2003, 2004
  ColumnSnap = 2,
  ColumnReset = 3,
};

// Who asked for a reset; only zero (internal) against non-zero matters.
enum ResetSource : int32_t {
  ResetInternal = 0,  // start-up, stopwatch file load, the countdown's own restart
  ResetCommand = 1,   // Reset button or menu item, a mode command
  ResetHotkey = 2,
  ResetHold = 3,
};

struct Engine {
  int32_t Mode;           // EngineMode
  uint64_t EngineTime;    // the value the shown time derives from
  uint64_t StartTime;     // countdown start value, "Countdown"/"StartTime"
  LocalTime StopLocalTime;
  int32_t EngineState;    // row of ButtonStateTable
  uintptr_t RefreshTimer; // non-zero exactly while the engine runs
  uintptr_t ExpiryTimer;
  EventStamp HoldStamp;
  bool expiryIsLastStep;  // the armed expiry period reaches the countdown's end
};

extern Engine engine;                          // owned by engine/engine.cpp
extern const int32_t ButtonStateTable[7][4];   // label, Start/Stop, Snap, Reset
extern int32_t SnapFlashTime;                  // "Display"/"Flash", ms

// The longest period one platform timer takes (USER_TIMER_MAXIMUM, about
// 24.8 days); a longer countdown arms its expiry in steps of at most this.
constexpr uint32_t kLongestTimerPeriod = 0x7FFFFFFF;

// Each returns 1 when done, 0 when the state refuses it. A null stamp stands
// for the moment of the call; the clock mode reads no stamp at all.
int EngineStart(const EventStamp* stamp);
int EngineStop(const EventStamp* stamp);
void EngineStartStop(const EventStamp* stamp, int origin);  // origin: 1 command, 2 hotkey, 3 hold
int EngineSnap(const EventStamp* stamp);
void EngineReset(int source);
void EngineRefresh(int fromTimer);
void ApplyButtonState(int32_t row);
void PruneResultsAfterCustomTime(uint64_t units);

// (Re)arms the refresh timer: at Start a new one at the current RefreshFreq;
// from the refresh-rate dialog while the engine runs, re-timed at once for
// the new rate. While running, each refresh times the next one for the
// moment the shown text next changes (engine/refresh_schedule.h).
void SetRefreshTimer();

// The expiry timer fired: either the countdown has reached zero, or a long
// countdown's step ended and the next is armed.
void OnCountdownExpired();

// The shown value now: EngineTime, or while running its value at `now`.
uint64_t EngineShownValue(uint64_t now);
