// The engine: states and transitions, the refresh and expiry timers.
#include "engine/engine.h"

#include <cstring>

#include "engine/engine_platform.h"
#include "engine/refresh_period.h"
#include "engine/refresh_schedule.h"
#include "engine/shown_text.h"
#include "format/time_format.h"

Engine engine{};
int32_t SnapFlashTime = 100;

const int32_t ButtonStateTable[7][4] = {
    {-1, 1, 1, 1},  // StateInitial: the toolbar as created
    {0, 1, 0, 0},   // StateReset
    {1, 1, 1, 1},   // StateRunning
    {0, 1, 1, 1},   // StateStopped
    {0, 1, 0, 1},   // StateSnapped
    {0, 0, 0, 1},   // StateExpired
    {1, 0, 1, 1},   // StateClock
};

namespace {

bool Running() { return engine.refreshTimer != 0; }

// The sign with which a stamp's tick moves EngineTime at Stop and Snap.
uint64_t AddTick(uint64_t value, uint64_t tick) {
  return engine.mode == ModeCountdown ? value - tick : value + tick;
}

void KillEngineTimers() {
  EngineKillTimer(engine.refreshTimer);
  engine.refreshTimer = 0;
  EngineKillTimer(engine.expiryTimer);
  engine.expiryTimer = 0;
}

// While a countdown runs EngineTime is the tick of its end. The timer is
// armed for what is left of it at `now`, so the countdown ends at the
// stamp's tick plus the remaining time however long the command waited. A
// remaining time already used up (a countdown started from zero, a stale
// stamp, a value below zero) expires at once; one longer than a timer can
// take is armed in steps.
void ArmExpiry(uint64_t now) {
  int64_t left = static_cast<int64_t>(engine.engineTime - now);
  uint32_t period = 0;
  engine.expiryIsLastStep = true;
  if (left > static_cast<int64_t>(kLongestTimerPeriod)) {
    period = kLongestTimerPeriod;
    engine.expiryIsLastStep = false;
  } else if (left > 0) {
    period = static_cast<uint32_t>(left);
  }
  EngineKillTimer(engine.expiryTimer);
  engine.expiryTimer = EngineArmExpiryTimer(period);
}

// A command cannot have happened after the engine handles it.
uint64_t NoLaterThanNow(uint64_t tick) {
  uint64_t now = EngineClock();
  return tick < now ? tick : now;
}

// A missing stamp stands for the moment of the call, and so does one from
// the future.
EventStamp StampOrNow(const EventStamp* stamp) {
  if (stamp != nullptr) {
    return EventStamp{NoLaterThanNow(stamp->tick), stamp->localTime};
  }
  return EventStamp{EngineClock(), EngineLocalTime()};
}

void ShowText(const char* candidate) {
  int same = ReplaceDisplayText(candidate != nullptr ? candidate : "");
  if (same >= 0) {
    EngineTextChanged(same);
  }
}

// A command dated at or after a running countdown's zero comes after its
// end, which the expiry timer may not have delivered yet: the expiry is
// handled first, and the command then finds the countdown ended. A Stop
// would otherwise stop it below zero with no alarm.
void ExpireIfPast(uint64_t tick) {
  if (engine.engineState == StateRunning && engine.mode == ModeCountdown && engine.expiryIsLastStep &&
      tick >= engine.engineTime) {
    OnCountdownExpired();
  }
}

int Direction() {
  return engine.mode == ModeCountdown ? -1 : 1;
}

// Re-times the running refresh timer. A platform that fails to re-arm may
// have dropped the timer as it was: a new one at the refresh rate takes
// over, and the next wake tries the text's own timing again. Should that
// fail too, the old id stays: the engine still runs as far as Stop, Snap
// and Reset are concerned, and a countdown still ends by its expiry.
void RearmRefresh(uint32_t period) {
  uintptr_t id = EngineArmRefreshTimer(engine.refreshTimer, period);
  if (id != 0) {
    engine.refreshTimer = id;
    return;
  }
  EngineKillTimer(engine.refreshTimer);
  uintptr_t fresh = EngineArmRefreshTimer(0, RefreshPeriod());
  if (fresh != 0) {
    engine.refreshTimer = fresh;
    StartRefreshSchedule(EngineClock(), RefreshPeriod());
  }
}

// The running display sleeps until its text next changes: the refresh timer
// is armed for that moment, but never for sooner than one refresh period
// after its last wake, so it wakes at most RefreshFreq times a second. The
// clock's text comes from the local time now, so its wakes have no lead.
// The timer counts its period from when it is armed, so the clock is read
// again for it: the text has been drawn since `change` was worked out.
void ScheduleRefresh(uint64_t change) {
  uint32_t lead = engine.mode == ModeClock ? 0 : kWakeLead;
  uint64_t wake = NextWake(change, refreshSchedule.lastWake, RefreshPeriod(), lead);
  refreshSchedule.change = change;
  uint32_t arm = RetimeRefresh(EngineClock(), wake);
  if (arm != 0) {
    RearmRefresh(arm);
  }
}

// The tick at which the shown text next changes, seen from `now`; at once
// when the text shown is not yet the running value's (a Start handled late).
uint64_t NextTextChange(uint64_t now) {
  if (engine.mode == ModeClock) {
    return now + MsToClockTextChange(EngineLocalTime());
  }
  auto value = static_cast<int64_t>(EngineShownValue(now));
  if (std::strcmp(FormatTime(value), displayText) != 0) {
    return now;
  }
  return now + MsToTextChange(value, Direction());
}

}  // namespace

void ApplyButtonState(int32_t row) {
  if (row < StateInitial || row > StateClock) {
    return;  // no such row (a damaged stopwatch file, for one): nothing changes
  }
  const int32_t* now = ButtonStateTable[engine.engineState];
  const int32_t* next = ButtonStateTable[row];
  if (next[ColumnLabel] != now[ColumnLabel]) {
    EngineShowStartStop(next[ColumnLabel]);
  }
  for (int column = ColumnStartStop; column <= ColumnReset; ++column) {
    if (next[column] != now[column]) {
      EngineEnableButton(kButtonCommands[column], next[column]);
    }
  }
  engine.engineState = row;
}

void SetRefreshTimer() {
  uint64_t now = EngineClock();
  if (!Running()) {
    engine.refreshTimer = EngineArmRefreshTimer(0, RefreshPeriod());
    if (Running()) {
      StartRefreshSchedule(now, RefreshPeriod());
    }
    return;  // EngineStart times it once the engine time runs
  }
  ScheduleRefresh(NextTextChange(now));
}

namespace {

// Start from a stamp taken as it is: the alarm's restarts and count-up come
// from a zero that the engine itself computed.
int StartAt(const EventStamp& s) {
  int32_t state = engine.engineState;
  if (state != StateReset && state != StateStopped && state != StateSnapped) {
    return 0;
  }
  SetRefreshTimer();
  if (!Running()) {
    return 0;  // no timer to run on: refused, with nothing changed
  }
  ApplyButtonState(engine.mode == ModeClock ? StateClock : StateRunning);
  switch (engine.mode) {
    case ModeCountdown:
      if (EngineResultCount() == 0) {
        EngineAddResult(engine.engineTime, &s.localTime, 1);
      }
      engine.engineTime += s.tick;
      ArmExpiry(EngineClock());
      break;
    case ModeClock:
      return 1;  // the clock reads no stamp; its first refresh comes one period on
    default:  // ModeStopwatch, ModeCountUp
      engine.engineTime -= s.tick;
      break;
  }
  // No refresh here: the first refresh tick shows the running value.
  uint64_t now = EngineClock();
  ScheduleRefresh(NextTextChange(now));
  return 1;
}

}  // namespace

int EngineStart(const EventStamp* stamp) {
  if (engine.mode == ModeClock) {
    return StartAt(EventStamp{});  // the clock reads no stamp
  }
  return StartAt(StampOrNow(stamp));
}

int EngineStop(const EventStamp* stamp) {
  EventStamp s = StampOrNow(stamp);
  ExpireIfPast(s.tick);
  if (engine.engineState != StateRunning) {
    return 0;
  }
  KillEngineTimers();
  ApplyButtonState(StateStopped);
  engine.stopLocalTime = s.localTime;
  engine.engineTime = AddTick(engine.engineTime, s.tick);
  EngineRefresh(0);
  EngineAnnounceText();
  return 1;
}

void EngineStartStop(const EventStamp* stamp, int origin) {
  (void)origin;  // 1 command, 2 hotkey: both start and stop alike
  if (Running()) {
    EngineStop(stamp);
  } else {
    EngineStart(stamp);
  }
}

int EngineSnap(const EventStamp* stamp) {
  EventStamp s = StampOrNow(stamp);
  ExpireIfPast(s.tick);
  int32_t state = engine.engineState;
  if (state != StateRunning && state != StateStopped && state != StateClock) {
    return 0;
  }
  EngineInvertDisplay();
  if (Running()) {
    uint64_t value = engine.mode == ModeClock ? ClockTimeOfDay(s.localTime) : EngineShownValue(s.tick);
    EngineAddResult(value, &s.localTime, 1);
  } else {
    EngineAddResult(engine.engineTime, &engine.stopLocalTime, 0);
    ApplyButtonState(StateSnapped);
  }
  EngineEndSnapFeedback(SnapFlashTime);
  EngineAnnounceText();
  return 1;
}

void EngineReset(ResetSource source) {
  KillEngineTimers();
  engine.alarmDue = false;
  EngineStopAlarm();
  ApplyButtonState(StateReset);
  if (engine.mode == ModeCountUp) {
    engine.mode = ModeCountdown;
  }
  engine.engineTime = engine.mode == ModeCountdown ? engine.startTime : 0;
  EngineRefresh(0);
  EngineAnnounceText();
  EngineStopAlarmAudio();
  EngineClearResults();
  // The source is tested as a byte.
  if ((static_cast<int32_t>(source) & 0xFF) != 0) {
    EngineForgetStopwatchFile();
    if (engine.mode == ModeClock) {
      EngineStart(nullptr);
    }
  }
}

void EnginePrimeText() {
  ReplaceDisplayText(FormatTime(static_cast<int64_t>(engine.engineTime)));
}

void EngineRefresh(int fromTimer) {
  bool running = Running();
  uint64_t now = (fromTimer != 0 || running) ? EngineClock() : 0;
  uint64_t shownAt = now;
  if (fromTimer != 0 && running) {
    NoteRefreshWake(now);
    shownAt = ShownMoment(now);
    if (engine.mode == ModeCountdown && engine.expiryTimer == 0) {
      ArmExpiry(now);  // it could not be armed before: the countdown must still end
    }
  }
  if (engine.mode == ModeClock) {
    // The local time first: a second that turns between the two readings
    // then only wakes the timer once more.
    LocalTime local = running ? EngineLocalTime() : LocalTime{};
    ShowText(EngineClockText());
    if (running) {
      ScheduleRefresh(now + MsToClockTextChange(local));
    }
    return;
  }
  auto value = static_cast<int64_t>(EngineShownValue(shownAt));
  ShowText(FormatTime(value));
  if (running) {
    ScheduleRefresh(shownAt + MsToTextChange(value, Direction()));
  }
}

void OnCountdownExpired() {
  if (engine.engineState != StateRunning || engine.mode != ModeCountdown) {
    return;  // a timer message that outlived its run
  }
  if (!engine.expiryIsLastStep) {
    ArmExpiry(EngineClock());
    return;
  }
  EventStamp stamp;
  stamp.localTime = EngineLocalTime();
  stamp.tick = engine.engineTime;  // the tick at which the remaining time reached zero
  KillEngineTimers();
  ApplyButtonState(StateExpired);
  engine.engineTime = 0;
  EngineRefresh(0);
  EngineAddResult(0, &stamp.localTime, 0);
  EngineAnnounceText();  // the zero is heard before the alarm runs
  engine.expiryStamp = stamp;
  engine.alarmDue = true;
  EngineAlarmDue();
}

bool EngineTakeAlarm(EventStamp* zero) {
  if (!engine.alarmDue || engine.engineState != StateExpired) {
    return false;
  }
  engine.alarmDue = false;
  *zero = engine.expiryStamp;
  return true;
}

int EngineRestartCountdown(const EventStamp& zero) {
  const uint64_t length = engine.startTime;
  if (length == 0) {
    return 0;
  }
  // The first zero after `zero` that still lies ahead. A clock still short
  // of the zero (a timer that fired a tick early) counts as at it.
  int64_t late = static_cast<int64_t>(EngineClock() - zero.tick);
  uint64_t passed = late > 0 ? static_cast<uint64_t>(late) : 0;
  uint64_t next = zero.tick + (passed / length + 1) * length;
  EngineReset(ResetSource::Internal);
  return StartAt(EventStamp{next - length, zero.localTime});
}

void EngineSetMode(int32_t mode) {
  engine.mode = mode;
  EngineReset(ResetSource::Command);
}

void EngineCountUpFrom(const EventStamp& zero) {
  engine.mode = ModeStopwatch;  // so that the reset starts from zero
  EngineReset(ResetSource::Internal);
  engine.mode = ModeCountUp;
  StartAt(zero);
}

bool EngineAcceptsCustomTime() {
  return engine.engineState != StateRunning && engine.engineState != StateClock;
}

int EngineSetCustomTime(uint64_t value) {
  if (!EngineAcceptsCustomTime()) {
    return 0;
  }
  engine.engineTime = value;
  engine.stopLocalTime = EngineLocalTime();
  ApplyButtonState(StateStopped);
  EngineRefresh(0);
  PruneResultsAfterCustomTime(ToDisplayUnits(value, timeFormat.decimalsAre, timeFormat.round));
  return 1;
}

void EngineLoad(const EngineRecord& saved) {
  EngineReset(ResetSource::Internal);
  engine.mode = saved.mode;
  if (saved.mode == ModeCountdown || saved.mode == ModeCountUp) {
    engine.startTime = saved.startTime;
  }
  if (saved.state == StateClock) {
    EngineStart(nullptr);  // the clock needs no stamp
  } else {
    ApplyButtonState(saved.state);
  }
  engine.engineTime = saved.engineTime;
  EngineRefresh(0);
  engine.stopLocalTime = saved.stopLocalTime;
}

void PruneResultsAfterCustomTime(uint64_t units) {
  int count = EngineResultCount();
  for (int row = count - 1; row >= 0; --row) {
    uint64_t rowUnits = EngineResultUnits(row);
    bool stays = engine.mode == ModeCountdown ? rowUnits > units : rowUnits < units;
    if (stays) {
      uint64_t total = engine.mode == ModeCountdown
                           ? ToDisplayUnits(engine.startTime, timeFormat.decimalsAre, timeFormat.round)
                           : rowUnits;
      EngineUpdatePercentages(row + 1, total);
      return;
    }
    EngineDeleteResult(row);
  }
}

uint64_t EngineShownValue(uint64_t now) {
  uint64_t value = ShownValue(engine.engineTime, Running(), engine.mode, now);
  // A running countdown stays at its zero until the expiry has been
  // handled: the refresh aims at the zero itself, the same millisecond as
  // the expiry timer, and either may come first. Only the expiry ends the
  // run, and shows the zero for good.
  if (Running() && engine.mode == ModeCountdown && static_cast<int64_t>(value) < 0) {
    return 0;
  }
  return value;
}

uint64_t EngineShownValueAtCommand(uint64_t tick) {
  return EngineShownValue(NoLaterThanNow(tick));
}

int EngineRestore(int32_t mode, uint64_t lastTime) {
  if (engine.engineState != StateInitial) {
    return 0;
  }
  engine.mode = mode >= ModeStopwatch && mode <= ModeClock ? mode : ModeStopwatch;
  engine.engineTime = lastTime;
  return 1;
}

void EngineSetStartTime(uint64_t startTime) {
  engine.startTime = startTime;
}

void EngineSetSnapFlash(int32_t ms) {
  SnapFlashTime = ms < 0 ? 0 : ms > kLongestSnapFlash ? kLongestSnapFlash : ms;
}
