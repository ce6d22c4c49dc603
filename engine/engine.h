// The engine: the state machine behind the one time display (start, stop,
// snap, reset, refresh) in the stopwatch, countdown, count-up and clock modes.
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

struct Engine {
  int32_t Mode;           // EngineMode
  uint64_t EngineTime;    // the value the shown time derives from
  uint64_t StartTime;     // countdown start value, "Countdown"/"StartTime"
  LocalTime StopLocalTime;
  int32_t EngineState;    // row of ButtonStateTable
  uintptr_t RefreshTimer; // non-zero exactly while the engine runs
  uintptr_t ExpiryTimer;
  EventStamp HoldStamp;
};

extern Engine engine;                          // owned by engine/engine.cpp
extern const int32_t ButtonStateTable[7][4];   // label, Start/Stop, Snap, Reset
extern int32_t SnapFlashTime;                  // "Display"/"Flash", ms

int EngineStart(const EventStamp* stamp);
int EngineStop(const EventStamp* stamp);
void EngineStartStop(const EventStamp* stamp, int origin);
int EngineSnap(const EventStamp* stamp);
void EngineReset(int source);
void EngineRefresh(int fromTimer);
void ApplyButtonState(int32_t row);
void PruneResultsAfterCustomTime(uint64_t units);

// The shown value now: EngineTime, or while running its value at NowTick.
uint64_t EngineShownValue(uint64_t now);
