// The engine: the state machine behind the one time display (start, stop,
// snap, reset, refresh) in the stopwatch, countdown, count-up and clock modes.
// Portable: it reaches the platform only through engine/engine_platform.h.
#pragma once
#include <cstdint>

#include "base/time_base.h"
#include "resources/resource.h"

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
  ColumnStartStop = 1,  // enabled flags of the buttons of kButtonCommands
  ColumnSnap = 2,
  ColumnReset = 3,
};

// The command of each column of ButtonStateTable; the label has none.
inline constexpr int32_t kButtonCommands[4] = {0, CMD_START_STOP, CMD_SNAP, CMD_RESET};

// Who asked for a reset; only internal against any other matters.
enum class ResetSource : int32_t {
  Internal = 0,  // start-up, stopwatch file load, the countdown's own restart
  Command = 1,   // Reset button or menu item, a mode command
  Hotkey = 2,
};

struct Engine {
  int32_t mode;           // EngineMode
  uint64_t engineTime;    // the value the shown time derives from
  uint64_t startTime;     // countdown start value, "Countdown"/"StartTime"
  LocalTime stopLocalTime;
  int32_t engineState;    // row of ButtonStateTable
  uintptr_t refreshTimer; // non-zero exactly while the engine runs
  uintptr_t expiryTimer;
  bool expiryIsLastStep;  // the armed expiry period reaches the countdown's end
  // The countdown's last zero, kept for the alarm, which the main window runs
  // from its own message once the expiry timer's callback has returned.
  EventStamp expiryStamp;
  bool alarmDue;          // that alarm has not been taken yet
};

extern Engine engine;                          // owned by engine/engine.cpp
extern const int32_t ButtonStateTable[7][4];   // label, Start/Stop, Snap, Reset
extern int32_t SnapFlashTime;                  // "Display"/"Flash", ms, 0 to kLongestSnapFlash
constexpr int32_t kLongestSnapFlash = 2000;
// The Snap's flash from the settings file: held to 0..kLongestSnapFlash, a
// glimpse, not a pause.
void EngineSetSnapFlash(int32_t ms);

// The longest period one platform timer takes (USER_TIMER_MAXIMUM, about
// 24.8 days); a longer countdown arms its expiry in steps of at most this.
constexpr uint32_t kLongestTimerPeriod = 0x7FFFFFFF;

// Each returns 1 when done, 0 when the state refuses it. A null stamp stands
// for the moment of the call; the clock mode reads no stamp at all. A stamp
// later than the engine's clock counts as now: a platform may convert input
// times to ticks badly (Wine did, by seconds, in a new prefix), and a command
// cannot have happened after it is handled. Earlier stamps stay as they are,
// so a command that waited in the queue loses no time.
int EngineStart(const EventStamp* stamp);
int EngineStop(const EventStamp* stamp);
void EngineStartStop(const EventStamp* stamp, int origin);  // origin: 1 command, 2 hotkey
int EngineSnap(const EventStamp* stamp);
void EngineReset(ResetSource source);
void EngineRefresh(int fromTimer);
// Before the display exists: the shown text of the engine time read from the
// settings ("LastTime"), which the display's first fit measures. The
// start-up reset replaces both before the window is shown.
void EnginePrimeText();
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
// The shown value at the moment `tick` of a command, such as the message
// that ends the program; a tick from the future counts as now, as for every
// other command's stamp.
uint64_t EngineShownValueAtCommand(uint64_t tick);

// A typed time replaces the shown one and the engine stands stopped at it
// (the rows after it are pruned). Refused (0) while the engine runs or shows
// the clock; EngineAcceptsCustomTime says so before a dialog opens.
bool EngineAcceptsCustomTime();
int EngineSetCustomTime(uint64_t value);

// The alarm's ends of a countdown. Both are timed from `zero`, the moment the
// countdown reached zero, so that they do not drift by the alarm's handling.
// EngineRestartCountdown starts it again so that it ends at the next zero
// still ahead, `zero` plus a whole number of StartTime: zeros that passed
// while the alarm ran are skipped, keeping the phase. A countdown of no
// length is not restarted (0): it would end again at once, for ever.
int EngineRestartCountdown(const EventStamp& zero);
// Counting up from zero since `zero`, in ModeCountUp.
void EngineCountUpFrom(const EventStamp& zero);

// Once per expiry: the stamp of the countdown's zero, if the alarm is still
// due (no reset or other command came between the expiry and now).
bool EngineTakeAlarm(EventStamp* zero);

// A mode command (stopwatch, countdown, clock): the mode, then a user's reset
// in it, which in the clock starts the clock at once.
void EngineSetMode(int32_t mode);

// What a stopwatch file holds of the engine; EngineLoad puts the engine in
// it after an internal reset (a clock saved running runs again).
struct EngineRecord {
  int32_t mode;       // EngineMode
  uint64_t startTime; // replaces StartTime in the countdown modes only
  int32_t state;      // EngineStateRow
  uint64_t engineTime;
  LocalTime stopLocalTime;
};
void EngineLoad(const EngineRecord& saved);

// Start-up, before the first reset: the mode and the engine time the
// settings file saved ("General"/"Mode" and "LastTime"); a mode the engine
// does not have is the stopwatch's. Refused (0) once the engine has left its
// initial state.
int EngineRestore(int32_t mode, uint64_t lastTime);
// The countdown's start time, from the settings file or the countdown
// options; a countdown shows it from its next reset.
void EngineSetStartTime(uint64_t startTime);
