// The engine's states and transitions against a stubbed platform: a clock
// the test sets, timers it fires by hand, a toolbar, results list and
// display that only record what they were asked.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/engine_platform.h"
#include "engine/refresh_period.h"
#include "engine/refresh_schedule.h"
#include "engine/shown_text.h"
#include "format/time_format.h"

namespace {

struct StubResult {
  uint64_t time;
  int live;
};

// What the toolbar and the digits showed when the alarm's audio was stopped.
struct ScreenAtAudioStop {
  int label;
  int32_t resetEnabled;
  std::string text;
};

struct StubTimer {
  uint32_t period;
  bool refresh;
  uint64_t armedAt = 0;  // the clock when it was armed
};

struct Stub {
  uint64_t clock = 0;
  std::map<uintptr_t, StubTimer> timers;
  uintptr_t nextTimer = 1;
  int refreshArms = 0;
  int failingArms = 0;              // so many refresh arms fail, dropping the timer they named
  int label = -1;                   // the toolbar as created: no label, all enabled
  std::map<int32_t, int32_t> enabled{{CMD_START_STOP, 1}, {CMD_SNAP, 1}, {CMD_RESET, 1}};
  int toolbarCalls = 0;
  std::vector<StubResult> results;
  std::vector<int> percentages;     // count of each UpdatePercentages
  uint64_t percentageTotal = 0;
  std::string clockText = "12:00:00";
  uint16_t localMs = 250;           // the milliseconds of the local time
  int textChanges = 0;
  std::vector<std::string> texts;   // every text the display was given
  int announcements = 0;
  int inversions = 0;
  int snapFeedbacks = 0;
  int alarmStops = 0;
  std::vector<ScreenAtAudioStop> audioStops;
  int forgottenFiles = 0;
  std::vector<EventStamp> alarms;
};

Stub stub;

}  // namespace

uint64_t EngineClock() { return stub.clock; }
LocalTime EngineLocalTime() { return LocalTime{2024, 5, 3, 17, 9, 30, 15, stub.localMs}; }
uintptr_t EngineArmRefreshTimer(uintptr_t id, uint32_t periodMs) {
  if (stub.failingArms > 0) {
    --stub.failingArms;
    stub.timers.erase(id);  // the worst a platform may do: the timer as it was is gone
    return 0;
  }
  if (id == 0) {
    id = stub.nextTimer++;
  }
  stub.timers[id] = {periodMs, true, stub.clock};
  ++stub.refreshArms;
  return id;
}
uintptr_t EngineArmExpiryTimer(uint32_t periodMs) {
  uintptr_t id = stub.nextTimer++;
  stub.timers[id] = {periodMs, false, stub.clock};
  return id;
}
void EngineKillTimer(uintptr_t id) { stub.timers.erase(id); }
void EngineShowStartStop(int32_t label) {
  stub.label = label;
  ++stub.toolbarCalls;
}
void EngineEnableButton(int32_t command, int32_t enabled) {
  stub.enabled[command] = enabled;
  ++stub.toolbarCalls;
}
const char* EngineClockText() { return stub.clockText.c_str(); }
void EngineTextChanged(int) {
  ++stub.textChanges;
  stub.texts.push_back(displayText);
}
void EngineAnnounceText() { ++stub.announcements; }
void EngineInvertDisplay() { ++stub.inversions; }
void EngineEndSnapFeedback(int32_t) { ++stub.snapFeedbacks; }
int EngineResultCount() { return static_cast<int>(stub.results.size()); }
void EngineAddResult(uint64_t time, const LocalTime*, int live) { stub.results.push_back({time, live}); }
uint64_t EngineResultUnits(int row) { return stub.results[row].time; }
void EngineDeleteResult(int row) { stub.results.erase(stub.results.begin() + row); }
void EngineUpdatePercentages(int count, uint64_t total) {
  stub.percentages.push_back(count);
  stub.percentageTotal = total;
}
void EngineClearResults() { stub.results.clear(); }
void EngineStopAlarm() { ++stub.alarmStops; }
void EngineStopAlarmAudio() {
  stub.audioStops.push_back({stub.label, stub.enabled[CMD_RESET], displayText});
}
void EngineForgetStopwatchFile() { ++stub.forgottenFiles; }
void EngineAlarmDue() { stub.alarms.push_back(engine.expiryStamp); }

namespace {

constexpr uint64_t kStartTime = 5000;

uint64_t Ms(int64_t v) { return static_cast<uint64_t>(v); }

EventStamp At(uint64_t tick) { return EventStamp{tick, LocalTime{2024, 5, 3, 17, 9, 30, 15, 250}}; }

int RefreshTimers() {
  int n = 0;
  for (auto& [id, t] : stub.timers) {
    n += t.refresh ? 1 : 0;
  }
  return n;
}

const StubTimer* ExpiryTimer() {
  auto it = stub.timers.find(engine.expiryTimer);
  return it == stub.timers.end() || it->second.refresh ? nullptr : &it->second;
}

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    stub = Stub{};
    engine = Engine{};
    engine.startTime = kStartTime;
    RefreshFreq = 100;
    displayText[0] = '\0';
    timeFormat = TimeFormat{1, 1, 1, 1, 100, 2, Down, ':', '.'};
  }
  void TearDown() override { timeFormat = TimeFormat{1, 1, 1, 1, 100, 2, Down, ':', '.'}; }

  // Puts the engine in `state` in `mode` with `engineTime`, as if it had got
  // there through its commands; a running state has its refresh timer.
  void Enter(int32_t mode, int32_t state, uint64_t engineTime) {
    engine.mode = mode;
    ApplyButtonState(state);
    engine.engineTime = engineTime;
    if (state == StateRunning || state == StateClock) {
      SetRefreshTimer();
    }
  }
};

// The commands after DoReset0 all begin with a reset of their own. DoCustomTime
// types the row's tick; DoRestore restores the row's expected mode with the
// row's tick as the saved time; DoSetStartTime sets the row's tick as the
// countdown's start time; DoRestart and DoCountUp are the alarm's, from a zero
// at the row's tick; DoLoad loads a file that holds the row's expected mode,
// state and engine time (and a start time of 9000); DoSetMode is the mode
// command for the row's expected mode.
enum Command {
  DoStartStop,
  DoSnap,
  DoCustomTime,
  DoRestore,
  DoSetStartTime,
  DoReset0,   DoReset1,
  DoReset2,
  DoRestart,
  DoCountUp,
  DoLoad,
  DoSetMode
};

const char* CommandName(Command c) {
  static const char* names[] = {"StartStop", "Snap",    "CustomTime", "Restore", "SetStartTime", "Reset(0)",
                                "Reset(1)",  "Reset(2)", "Restart",   "CountUp", "Load",         "SetMode"};
  return names[c];
}

struct Transition {
  int32_t mode;
  int32_t state;
  uint64_t engineTime;
  Command command;
  uint64_t tick;       // the command's stamp
  uint64_t handledAt;  // the clock while it is handled
  // expected
  int32_t newMode;
  int32_t newState;
  uint64_t newEngineTime;
  uint64_t shownAt;    // the clock at which the shown value is read
  uint64_t shown;
  int rowsAdded;
  // the toolbar then: the Start/Stop label (-1 none, 0 "Start", 1 "Stop")
  // and whether Start/Stop, Snap and Reset are enabled
  int label;
  int32_t startStop, snap, reset;
};

const Transition kTransitions[] = {
    // Stopwatch: a Start/Stop pair 2000 ms apart adds exactly 2000 ms,
    // whatever the delay in handling them.
    {ModeStopwatch, StateReset, 0, DoStartStop, 1000, 1300, ModeStopwatch, StateRunning, Ms(-1000), 1500, 500, 0, 1, 1, 1, 1},
    {ModeStopwatch, StateRunning, Ms(-1000), DoStartStop, 3000, 9000, ModeStopwatch, StateStopped, 2000, 9000, 2000, 0, 0, 1, 1, 1},
    {ModeStopwatch, StateStopped, 2000, DoStartStop, 5000, 5000, ModeStopwatch, StateRunning, Ms(-3000), 6000, 3000, 0, 1, 1, 1, 1},
    {ModeStopwatch, StateSnapped, 2000, DoStartStop, 5000, 5000, ModeStopwatch, StateRunning, Ms(-3000), 6000, 3000, 0, 1, 1, 1, 1},
    {ModeStopwatch, StateRunning, Ms(-1000), DoSnap, 2500, 2600, ModeStopwatch, StateRunning, Ms(-1000), 2600, 1600, 1, 1, 1, 1, 1},
    {ModeStopwatch, StateStopped, 2000, DoSnap, 7000, 7000, ModeStopwatch, StateSnapped, 2000, 7000, 2000, 1, 0, 1, 0, 1},
    // Snap twice while stopped records once: the second is refused.
    {ModeStopwatch, StateSnapped, 2000, DoSnap, 7000, 7000, ModeStopwatch, StateSnapped, 2000, 7000, 2000, 0, 0, 1, 0, 1},
    {ModeStopwatch, StateReset, 0, DoSnap, 7000, 7000, ModeStopwatch, StateReset, 0, 7000, 0, 0, 0, 1, 0, 0},
    {ModeStopwatch, StateInitial, 0, DoStartStop, 7000, 7000, ModeStopwatch, StateInitial, 0, 7000, 0, 0, -1, 1, 1, 1},
    {ModeStopwatch, StateInitial, 0, DoReset0, 0, 7000, ModeStopwatch, StateReset, 0, 7000, 0, 0, 0, 1, 0, 0},
    {ModeStopwatch, StateRunning, Ms(-1000), DoReset1, 0, 7000, ModeStopwatch, StateReset, 0, 7000, 0, 0, 0, 1, 0, 0},
    {ModeStopwatch, StateSnapped, 2000, DoReset2, 0, 7000, ModeStopwatch, StateReset, 0, 7000, 0, 0, 0, 1, 0, 0},
    // Countdown: Start folds the stamp into the tick of the end; the first
    // start of a run records the remaining time.
    {ModeCountdown, StateReset, kStartTime, DoStartStop, 1000, 1300, ModeCountdown, StateRunning, 6000, 2000, 4000, 1, 1, 1, 1, 1},
    {ModeCountdown, StateRunning, 6000, DoStartStop, 3000, 3500, ModeCountdown, StateStopped, 3000, 3500, 3000, 0, 0, 1, 1, 1},
    {ModeCountdown, StateRunning, 6000, DoSnap, 2500, 2600, ModeCountdown, StateRunning, 6000, 2600, 3400, 1, 1, 1, 1, 1},
    {ModeCountdown, StateStopped, 3000, DoStartStop, 4000, 4000, ModeCountdown, StateRunning, 7000, 4000, 3000, 0, 1, 1, 1, 1},
    // Start/Stop after the countdown ran out does nothing; Reset returns to the start time.
    {ModeCountdown, StateExpired, 0, DoStartStop, 9000, 9000, ModeCountdown, StateExpired, 0, 9000, 0, 0, 0, 0, 0, 1},
    {ModeCountdown, StateExpired, 0, DoReset1, 0, 9000, ModeCountdown, StateReset, kStartTime, 9000, kStartTime, 0, 0, 1, 0, 0},
    // Counting up after the end: Reset returns to the countdown.
    {ModeCountUp, StateRunning, Ms(-8000), DoStartStop, 9000, 9000, ModeCountUp, StateStopped, 1000, 9000, 1000, 0, 0, 1, 1, 1},
    {ModeCountUp, StateRunning, Ms(-8000), DoReset1, 0, 9000, ModeCountdown, StateReset, kStartTime, 9000, kStartTime, 0, 0, 1, 0, 0},
    {ModeCountUp, StateStopped, 1000, DoReset0, 0, 9000, ModeCountdown, StateReset, kStartTime, 9000, kStartTime, 0, 0, 1, 0, 0},
    // Clock: runs from Start, cannot be stopped, Snap records the time of
    // day; a user's reset starts it again at once, the internal one does not.
    // The digits show the time of day; the engine value of a running clock
    // counts up from 0 like a stopwatch's, and that is what "LastTime" saves.
    {ModeClock, StateReset, 0, DoStartStop, 1000, 1000, ModeClock, StateClock, 0, 1000, 1000, 0, 1, 0, 1, 1},
    {ModeClock, StateClock, 0, DoStartStop, 1000, 1000, ModeClock, StateClock, 0, 1000, 1000, 0, 1, 0, 1, 1},
    {ModeClock, StateClock, 0, DoSnap, 1000, 1000, ModeClock, StateClock, 0, 1000, 1000, 1, 1, 0, 1, 1},
    {ModeClock, StateClock, 0, DoReset1, 0, 1000, ModeClock, StateClock, 0, 1000, 1000, 0, 1, 0, 1, 1},
    {ModeClock, StateClock, 0, DoReset2, 0, 1000, ModeClock, StateClock, 0, 1000, 1000, 0, 1, 0, 1, 1},
    {ModeClock, StateClock, 0, DoReset0, 0, 1000, ModeClock, StateReset, 0, 1000, 0, 0, 0, 1, 0, 0},
    // A stamp later than the clock that handles it counts as now.
    {ModeStopwatch, StateReset, 0, DoStartStop, 12700, 1000, ModeStopwatch, StateRunning, Ms(-1000), 1500, 500, 0, 1, 1, 1, 1},
    {ModeStopwatch, StateRunning, Ms(-1000), DoStartStop, 14700, 3000, ModeStopwatch, StateStopped, 2000, 9000, 2000, 0, 0, 1, 1, 1},
    {ModeCountdown, StateReset, kStartTime, DoStartStop, 12700, 1000, ModeCountdown, StateRunning, 6000, 2000, 4000, 1, 1, 1, 1, 1},
    // Custom time: stopped at the typed value, except while running or in
    // the clock, where it does nothing.
    {ModeStopwatch, StateReset, 0, DoCustomTime, 7000, 9000, ModeStopwatch, StateStopped, 7000, 9000, 7000, 0, 0, 1, 1, 1},
    {ModeStopwatch, StateSnapped, 2000, DoCustomTime, 7000, 9000, ModeStopwatch, StateStopped, 7000, 9000, 7000, 0, 0, 1, 1, 1},
    {ModeCountdown, StateExpired, 0, DoCustomTime, 3000, 9000, ModeCountdown, StateStopped, 3000, 9000, 3000, 0, 0, 1, 1, 1},
    {ModeStopwatch, StateRunning, Ms(-1000), DoCustomTime, 7000, 9000, ModeStopwatch, StateRunning, Ms(-1000), 9000, 8000, 0, 1, 1, 1, 1},
    {ModeClock, StateClock, 0, DoCustomTime, 7000, 9000, ModeClock, StateClock, 0, 9000, 9000, 0, 1, 0, 1, 1},
    // The alarm's restart ends at the zero plus StartTime, or at the first
    // later zero still ahead when the alarm took longer than StartTime.
    {ModeCountdown, StateExpired, 0, DoRestart, 6000, 6100, ModeCountdown, StateRunning, 11000, 7000, 4000, 1, 1, 1, 1, 1},
    {ModeCountdown, StateExpired, 0, DoRestart, 6000, 12500, ModeCountdown, StateRunning, 16000, 12500, 3500, 1, 1, 1, 1, 1},
    // Counting up from the zero.
    {ModeCountdown, StateExpired, 0, DoCountUp, 6000, 6100, ModeCountUp, StateRunning, Ms(-6000), 7000, 1000, 0, 1, 1, 1, 1},
    // A stopwatch file's engine, from any state; a clock saved running runs.
    {ModeStopwatch, StateRunning, Ms(-1000), DoLoad, 0, 5000, ModeCountdown, StateStopped, 1234, 5000, 1234, 0, 0, 1, 1, 1},
    {ModeCountdown, StateExpired, 0, DoLoad, 0, 5000, ModeStopwatch, StateSnapped, 2000, 5000, 2000, 0, 0, 1, 0, 1},
    {ModeCountUp, StateReset, 0, DoLoad, 0, 5000, ModeClock, StateClock, 0, 5000, 5000, 0, 1, 0, 1, 1},
    {ModeClock, StateClock, 0, DoLoad, 0, 5000, ModeCountUp, StateStopped, 300, 5000, 300, 0, 0, 1, 1, 1},
    // A mode command resets into the new mode from any state; the clock runs
    // at once, a countdown shows its start time.
    {ModeStopwatch, StateRunning, Ms(-1000), DoSetMode, 0, 7000, ModeCountdown, StateReset, kStartTime, 7000, kStartTime, 0, 0, 1, 0, 0},
    {ModeCountdown, StateExpired, 0, DoSetMode, 0, 1000, ModeClock, StateClock, 0, 1000, 1000, 0, 1, 0, 1, 1},
    {ModeCountUp, StateRunning, Ms(-8000), DoSetMode, 0, 9000, ModeStopwatch, StateReset, 0, 9000, 0, 0, 0, 1, 0, 0},
    {ModeClock, StateClock, 0, DoSetMode, 0, 9000, ModeCountdown, StateReset, kStartTime, 9000, kStartTime, 0, 0, 1, 0, 0},
    // Start-up restores the saved mode and time before its first reset;
    // once the engine has left its initial state a restore changes nothing.
    {ModeStopwatch, StateInitial, 0, DoRestore, 4321, 7000, ModeCountdown, StateInitial, 4321, 7000, 4321, 0, -1, 1, 1, 1},
    {ModeStopwatch, StateInitial, 0, DoRestore, 60000, 7000, ModeClock, StateInitial, 60000, 7000, 60000, 0, -1, 1, 1, 1},
    {ModeStopwatch, StateRunning, Ms(-1000), DoRestore, 4321, 7000, ModeStopwatch, StateRunning, Ms(-1000), 7000, 6000, 0, 1, 1, 1, 1},
    {ModeStopwatch, StateReset, 0, DoRestore, 4321, 7000, ModeStopwatch, StateReset, 0, 7000, 0, 0, 0, 1, 0, 0},
    // A new start time waits for the countdown's next reset.
    {ModeCountdown, StateReset, kStartTime, DoSetStartTime, 9000, 7000, ModeCountdown, StateReset, kStartTime, 7000, kStartTime, 0, 0, 1, 0, 0},
    {ModeCountdown, StateRunning, 6000, DoSetStartTime, 9000, 3000, ModeCountdown, StateRunning, 6000, 3000, 3000, 0, 1, 1, 1, 1},
};

TEST_F(EngineTest, EveryStateAgainstEveryCommand) {
  for (const Transition& t : kTransitions) {
    SetUp();
    Enter(t.mode, t.state, t.engineTime);
    if (t.mode == ModeCountdown && t.state == StateStopped) {
      stub.results.push_back({kStartTime, 1});  // the run's start row
    }
    size_t rowsBefore = stub.results.size();
    stub.clock = t.handledAt;
    EventStamp stamp = At(t.tick);
    switch (t.command) {
      case DoStartStop: EngineStartStop(&stamp, 1); break;
      case DoSnap: EngineSnap(&stamp); break;
      case DoCustomTime: EngineSetCustomTime(t.tick); break;
      case DoRestore: EngineRestore(t.newMode, t.tick); break;
      case DoSetStartTime: EngineSetStartTime(t.tick); break;
      case DoReset0: EngineReset(ResetSource::Internal); break;
      case DoReset1: EngineReset(ResetSource::Command); break;
      case DoReset2: EngineReset(ResetSource::Hotkey); break;
      case DoRestart: EngineRestartCountdown(stamp); break;
      case DoCountUp: EngineCountUpFrom(stamp); break;
      case DoLoad: EngineLoad(EngineRecord{t.newMode, 9000, t.newState, t.newEngineTime, stamp.localTime}); break;
      case DoSetMode: EngineSetMode(t.newMode); break;
    }
    SCOPED_TRACE(testing::Message() << "mode " << t.mode << ", state " << t.state << ", " << CommandName(t.command)
                                    << " at " << t.tick);
    EXPECT_EQ(engine.mode, t.newMode);
    EXPECT_EQ(engine.engineState, t.newState);
    EXPECT_EQ(engine.engineTime, t.newEngineTime);
    EXPECT_EQ(EngineShownValue(t.shownAt), t.shown);
    if (t.command != DoLoad) {
      EXPECT_EQ(engine.startTime, t.command == DoSetStartTime ? t.tick : kStartTime);
    }
    size_t rowsKept = t.command >= DoReset0 ? 0 : rowsBefore;
    EXPECT_EQ(static_cast<int>(stub.results.size() - rowsKept), t.rowsAdded);
    // A stop, a snap that was taken and every reset (also the one inside a
    // restart, a count-up and a load) are announced at once; a start, a
    // custom time (announced as a change of the text) or a refused command
    // are not.
    bool stops = t.state == StateRunning && t.newState == StateStopped;
    bool snaps = t.command == DoSnap && t.rowsAdded == 1;
    bool resets = t.command >= DoReset0;
    EXPECT_EQ(stub.announcements, stops || snaps || resets ? 1 : 0);
    // The refresh timer lives exactly while the engine runs.
    bool runs = t.newState == StateRunning || t.newState == StateClock;
    EXPECT_EQ(RefreshTimers(), runs ? 1 : 0);
    EXPECT_EQ(engine.refreshTimer != 0, runs);
    // The toolbar shows the state the engine is in.
    EXPECT_EQ(stub.label, t.label);
    EXPECT_EQ(stub.enabled[CMD_START_STOP], t.startStop);
    EXPECT_EQ(stub.enabled[CMD_SNAP], t.snap);
    EXPECT_EQ(stub.enabled[CMD_RESET], t.reset);
  }
}

TEST_F(EngineTest, ARestoredModeTheEngineDoesNotHaveIsTheStopwatch) {
  for (int32_t mode : {-1, 4, 7, 0x100}) {
    SetUp();
    EXPECT_EQ(EngineRestore(mode, 1234), 1) << mode;
    EXPECT_EQ(engine.mode, ModeStopwatch) << mode;
    EXPECT_EQ(engine.engineTime, 1234u) << mode;
  }
}

TEST_F(EngineTest, ThePrimedTextIsTheRestoredTimeWithoutTellingTheDisplay) {
  EngineRestore(ModeStopwatch, 61000);
  EnginePrimeText();
  EXPECT_STREQ(displayText, "00:01:01.00");
  EXPECT_EQ(stub.textChanges, 0);
}

TEST_F(EngineTest, TheToolbarFollowsEveryRowChangeWithOnlyTheCallsItNeeds) {
  for (int32_t from = 1; from < 7; ++from) {
    for (int32_t to = 1; to < 7; ++to) {
      SetUp();
      ApplyButtonState(from);
      stub.toolbarCalls = 0;
      ApplyButtonState(to);
      int differing = 0;
      for (int c = 0; c < 4; ++c) {
        differing += ButtonStateTable[from][c] != ButtonStateTable[to][c] ? 1 : 0;
      }
      SCOPED_TRACE(testing::Message() << "row " << from << " to " << to);
      EXPECT_EQ(stub.toolbarCalls, differing);
      EXPECT_EQ(stub.label, ButtonStateTable[to][ColumnLabel]);
      EXPECT_EQ(stub.enabled[CMD_START_STOP], ButtonStateTable[to][ColumnStartStop]);
      EXPECT_EQ(stub.enabled[CMD_SNAP], ButtonStateTable[to][ColumnSnap]);
      EXPECT_EQ(stub.enabled[CMD_RESET], ButtonStateTable[to][ColumnReset]);
    }
  }
}

TEST_F(EngineTest, ARowOutsideTheTableChangesNothing) {
  ApplyButtonState(StateStopped);
  stub.toolbarCalls = 0;
  for (int32_t row : {-1, 7, 1000}) {
    ApplyButtonState(row);
  }
  EXPECT_EQ(engine.engineState, StateStopped);
  EXPECT_EQ(stub.toolbarCalls, 0);
}

TEST_F(EngineTest, ResetEmptiesTheResultsAndOnlyAUsersResetForgetsTheFile) {
  Enter(ModeStopwatch, StateStopped, 2000);
  stub.results.push_back({2000, 0});
  EngineReset(ResetSource::Internal);
  EXPECT_TRUE(stub.results.empty());
  EXPECT_EQ(stub.forgottenFiles, 0);
  EXPECT_EQ(stub.alarmStops, 1);
  EngineReset(ResetSource::Hotkey);
  EXPECT_EQ(stub.forgottenFiles, 1);
  EngineReset(static_cast<ResetSource>(0x100));  // the source counts as a byte
  EXPECT_EQ(stub.forgottenFiles, 1);
}

TEST_F(EngineTest, AResetShowsItsStateBeforeItStopsTheAlarmsAudio) {
  timeFormat = TimeFormat{1, 1, 1, 0, 100, 2, Down, ':', '.'};  // whole seconds
  Enter(ModeCountdown, StateReset, kStartTime);
  EventStamp s = At(1000);
  stub.clock = 1000;
  EngineStart(&s);
  stub.clock = 6000;
  OnCountdownExpired();  // the alarm's audio plays from here
  ASSERT_EQ(stub.label, 0);
  ASSERT_EQ(stub.enabled[CMD_RESET], 1);
  ASSERT_STREQ(displayText, "00:00:00");
  EngineReset(ResetSource::Command);
  // Closing a device that still plays may take a while: the buttons and the
  // digits of the reset are there before it.
  ASSERT_EQ(stub.audioStops.size(), 1u);
  EXPECT_EQ(stub.audioStops[0].resetEnabled, 0);
  EXPECT_EQ(stub.audioStops[0].text, "00:00:05");
}

TEST_F(EngineTest, ACountdownStoppedAndStartedAgainKeepsItsFirstStartRow) {
  Enter(ModeCountdown, StateReset, kStartTime);
  EventStamp a = At(1000), b = At(2000), c = At(2500);
  stub.clock = 1000;
  EngineStartStop(&a, 2);
  stub.clock = 2000;
  EngineStartStop(&b, 2);
  stub.clock = 2500;
  EngineStartStop(&c, 2);
  ASSERT_EQ(stub.results.size(), 1u);
  EXPECT_EQ(stub.results[0].time, kStartTime);
  EXPECT_EQ(stub.results[0].live, 1);
}

TEST_F(EngineTest, SnapShowsItsFeedbackAndRecordsTheTimeOfDayInTheClock) {
  Enter(ModeClock, StateClock, 0);
  EventStamp s = At(1000);  // 15:30:15.250... of the stub's local time
  s.localTime.wHour = 1;
  s.localTime.wMinute = 2;
  s.localTime.wSecond = 3;
  s.localTime.wMilliseconds = 4;
  EngineSnap(&s);
  ASSERT_EQ(stub.results.size(), 1u);
  EXPECT_EQ(stub.results[0].time, 3723004u);
  EXPECT_EQ(stub.inversions, 1);
  EXPECT_EQ(stub.snapFeedbacks, 1);
}

TEST_F(EngineTest, TheExpiryPeriodEndsTheCountdownAtTheStampPlusTheRemainingTime) {
  Enter(ModeCountdown, StateReset, kStartTime);
  EventStamp s = At(1000);
  stub.clock = 1300;  // handled 300 ms late
  EngineStart(&s);
  ASSERT_NE(ExpiryTimer(), nullptr);
  EXPECT_EQ(ExpiryTimer()->period, 4700u);

  stub.clock = 6000;
  OnCountdownExpired();
  EXPECT_EQ(engine.engineState, StateExpired);
  EXPECT_EQ(engine.engineTime, 0u);
  EXPECT_EQ(stub.announcements, 1);  // the zero is heard at once
  EXPECT_TRUE(stub.timers.empty());
  ASSERT_EQ(stub.results.size(), 2u);
  EXPECT_EQ(stub.results[1].time, 0u);
  EXPECT_EQ(stub.results[1].live, 0);
  ASSERT_EQ(stub.alarms.size(), 1u);
  EXPECT_EQ(stub.alarms[0].tick, 6000u);  // the tick at which it reached zero
}

struct ExpiryCase {
  const char* name;
  uint64_t remaining;
  uint64_t tick;
  uint64_t handledAt;
  uint32_t period;
};

// A remaining time already used up when Start is handled expires at once
// (period 0) instead of arming a period that underflows.
const ExpiryCase kAtOnce[] = {
    {"from zero", 0, 1000, 1000, 0},
    {"from zero, handled late", 0, 1000, 1016, 0},
    {"stale stamp", 500, 1000, 2000, 0},
    {"exactly used up", 1000, 1000, 2000, 0},
    {"below zero", Ms(-250), 1000, 1000, 0},
    {"one ms left", 1001, 1000, 2000, 1},
};

TEST_F(EngineTest, ACountdownWithNoTimeLeftExpiresAtOnce) {
  for (const ExpiryCase& c : kAtOnce) {
    SetUp();
    Enter(ModeCountdown, StateReset, c.remaining);
    stub.clock = c.handledAt;
    EventStamp s = At(c.tick);
    EngineStart(&s);
    SCOPED_TRACE(c.name);
    ASSERT_NE(ExpiryTimer(), nullptr);
    EXPECT_EQ(ExpiryTimer()->period, c.period);
    OnCountdownExpired();
    EXPECT_EQ(engine.engineState, StateExpired);
    EXPECT_EQ(stub.alarms.size(), 1u);
  }
}

TEST_F(EngineTest, ACountdownLongerThanOneTimerExpiresOnTimeInSteps) {
  const uint64_t kThirtyDays = 30ull * 24 * 3600 * 1000;  // longer than 0x7FFFFFFF ms
  for (uint64_t remaining : {kThirtyDays, uint64_t{0xFFFFFFFF}, uint64_t{0x1FFFFFFFF}}) {
    SetUp();
    Enter(ModeCountdown, StateReset, remaining);
    stub.clock = 1000;
    EventStamp s = At(1000);
    EngineStart(&s);
    uint64_t end = 1000 + remaining;
    int steps = 0;
    while (engine.engineState == StateRunning && steps < 10) {
      ASSERT_NE(ExpiryTimer(), nullptr);
      uint32_t period = ExpiryTimer()->period;
      EXPECT_LE(period, kLongestTimerPeriod);
      EXPECT_GT(period, 0u);
      stub.clock += period;
      OnCountdownExpired();
      ++steps;
    }
    SCOPED_TRACE(remaining);
    EXPECT_EQ(engine.engineState, StateExpired);
    EXPECT_EQ(stub.clock, end);
    EXPECT_EQ(steps, static_cast<int>((remaining + kLongestTimerPeriod - 1) / kLongestTimerPeriod));
    ASSERT_EQ(stub.alarms.size(), 1u);
    EXPECT_EQ(stub.alarms[0].tick, end);
  }
}

TEST_F(EngineTest, StopAndResetKillTheExpiryTimerAndALateExpiryDoesNothing) {
  Enter(ModeCountdown, StateReset, kStartTime);
  EventStamp a = At(1000), b = At(2000);
  stub.clock = 1000;
  EngineStart(&a);
  stub.clock = 2000;
  EngineStop(&b);
  EXPECT_TRUE(stub.timers.empty());
  OnCountdownExpired();
  EXPECT_EQ(engine.engineState, StateStopped);
  EXPECT_TRUE(stub.alarms.empty());
}

TEST_F(EngineTest, TheRefreshTimerTakesTheRateAndIsRetimedInPlace) {
  RefreshFreq = 7;
  Enter(ModeStopwatch, StateReset, 0);
  EventStamp s = At(1000);
  EngineStart(&s);
  ASSERT_EQ(stub.timers.count(engine.refreshTimer), 1u);
  EXPECT_EQ(stub.timers[engine.refreshTimer].period, 142u);
  uintptr_t id = engine.refreshTimer;
  RefreshFreq = 1;
  SetRefreshTimer();
  EXPECT_EQ(engine.refreshTimer, id);
  EXPECT_EQ(stub.timers.size(), 1u);
  EXPECT_EQ(stub.timers[id].period, 1000u);
}

TEST_F(EngineTest, TextThatDidNotChangeCausesNoRepaint) {
  Enter(ModeClock, StateClock, 0);
  EngineRefresh(1);
  EXPECT_EQ(stub.textChanges, 1);
  EXPECT_STREQ(displayText, "12:00:00");
  EngineRefresh(1);
  EngineRefresh(0);
  EXPECT_EQ(stub.textChanges, 1);
  stub.clockText = "12:00:01";
  EngineRefresh(1);
  EXPECT_EQ(stub.textChanges, 2);
  EXPECT_STREQ(displayText, "12:00:01");
}

TEST_F(EngineTest, PruningAfterACustomTimeKeepsTheRowsBeforeIt) {
  struct Case {
    int32_t mode;
    std::vector<uint64_t> units;
    uint64_t customUnits;
    size_t kept;
    uint64_t total;  // reference total of the percentages; 0: none recomputed
  };
  timeFormat.decimalsAre = 100;
  timeFormat.round = Down;
  const Case cases[] = {
      {ModeStopwatch, {10, 20, 30}, 25, 2, 20},
      {ModeStopwatch, {10, 20, 30}, 20, 1, 10},
      {ModeStopwatch, {10, 20, 30}, 5, 0, 0},
      {ModeCountdown, {500, 400, 300}, 350, 2, 500},  // StartTime 5000 ms in hundredths
      {ModeCountdown, {500, 400, 300}, 600, 0, 0},
      {ModeStopwatch, {}, 5, 0, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    engine.mode = c.mode;
    for (uint64_t u : c.units) {
      stub.results.push_back({u, 1});
    }
    PruneResultsAfterCustomTime(c.customUnits);
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << ", custom " << c.customUnits);
    EXPECT_EQ(stub.results.size(), c.kept);
    if (c.kept == 0) {
      EXPECT_TRUE(stub.percentages.empty());
    } else {
      ASSERT_EQ(stub.percentages.size(), 1u);
      EXPECT_EQ(stub.percentages[0], static_cast<int>(c.kept));
      EXPECT_EQ(stub.percentageTotal, c.total);
    }
  }
}


// When the refresh timer fires next, as the platform runs it: from its
// arming every period (never shorter than the platform's shortest), the
// first after the clock.
uint64_t NextRefreshFire() {
  const StubTimer& t = stub.timers.at(engine.refreshTimer);
  uint64_t period = t.period < kShortestTimerPeriod ? kShortestTimerPeriod : t.period;
  return t.armedAt + ((stub.clock - t.armedAt) / period + 1) * period;
}

// The refresh timer fires: the clock moves to its moment plus `late` ms.
void FireRefresh(uint64_t late = 0) {
  stub.clock = NextRefreshFire() + late;
  EngineRefresh(1);
}

struct TimeFormatCase {
  bool hours, minutes, seconds, decimals;
  uint32_t decimalsAre;
};
constexpr TimeFormatCase kHundredths{true, true, true, true, 100};
constexpr TimeFormatCase kTenths{true, true, true, true, 10};
constexpr TimeFormatCase kFrames24{true, true, true, true, 24};
constexpr TimeFormatCase kWholeSeconds{true, true, true, false, 100};
constexpr TimeFormatCase kHoursMinutes{true, true, false, false, 100};

void SetFormat(const TimeFormatCase& f, int32_t round) {
  timeFormat = TimeFormat{f.hours, f.minutes, f.seconds, f.decimals, f.decimalsAre, 2, round, ':', '.'};
}

struct NextChangeCase {
  const char* name;
  int32_t mode;
  TimeFormatCase format;
  int32_t round;
  int32_t refreshFreq;
  int64_t shown;      // the value shown at the wake, at tick 10000
  uint64_t nextWake;  // the tick the refresh timer fires at next
};

// The stopwatch's timer was armed at 9990 and wakes at 10000; each case
// gives the value shown then and when the timer fires next: the lead before
// the text next changes, or one refresh period after this wake when the
// text changes sooner.
const NextChangeCase kNextChanges[] = {
    {"whole seconds, down", ModeStopwatch, kWholeSeconds, Down, 100, 1234, 10766 - kWakeLead},
    {"whole seconds, nearest", ModeStopwatch, kWholeSeconds, Nearest, 100, 1234, 10266 - kWakeLead},
    {"whole seconds, up", ModeStopwatch, kWholeSeconds, Up, 100, 1234, 10767 - kWakeLead},
    {"whole seconds, up, an exact second", ModeStopwatch, kWholeSeconds, Up, 100, 1000, 10010},
    {"whole seconds, an unknown mode acts as down", ModeStopwatch, kWholeSeconds, 7, 100, 1234, 10766 - kWakeLead},
    {"whole seconds at 1 Hz", ModeStopwatch, kWholeSeconds, Down, 1, 1000, 11000},
    {"whole seconds below zero lose the sign at zero", ModeStopwatch, kWholeSeconds, Down, 100, -300, 10300 - kWakeLead},
    {"tenths", ModeStopwatch, kTenths, Down, 100, 1234, 10066 - kWakeLead},
    {"tenths, nearest", ModeStopwatch, kTenths, Nearest, 100, 1234, 10016 - kWakeLead},
    {"24 frames, not an even number of ms", ModeStopwatch, kFrames24, Down, 100, 1210, 10040 - kWakeLead},
    {"hundredths change faster than 100 Hz", ModeStopwatch, kHundredths, Down, 100, 1234, 10010},
    {"hundredths at 1 Hz", ModeStopwatch, kHundredths, Down, 1, 1234, 11000},
    {"hours and minutes", ModeStopwatch, kHoursMinutes, Down, 100, 3723456, 10000 + 56544 - kWakeLead},
    {"hours and minutes, up", ModeStopwatch, kHoursMinutes, Up, 100, 3723456, 10000 + 56545 - kWakeLead},
    {"counting up after a countdown", ModeCountUp, kWholeSeconds, Down, 100, 1500, 10500 - kWakeLead},
    // A countdown's text changes as the value falls.
    {"countdown, whole seconds, down", ModeCountdown, kWholeSeconds, Down, 100, 4321, 10322 - kWakeLead},
    {"countdown, whole seconds, nearest", ModeCountdown, kWholeSeconds, Nearest, 100, 4321, 10822 - kWakeLead},
    {"countdown, whole seconds, up", ModeCountdown, kWholeSeconds, Up, 100, 4321, 10321 - kWakeLead},
    {"countdown, tenths, up", ModeCountdown, kTenths, Up, 100, 4321, 10021 - kWakeLead},
    {"countdown, hours and minutes, down", ModeCountdown, kHoursMinutes, Down, 100, 3723456, 10000 + 3456 + 1 - kWakeLead},
    {"countdown, 1 Hz", ModeCountdown, kWholeSeconds, Down, 1, 4321, 11000},
    {"countdown showing zero: the minus sign at -1", ModeCountdown, kWholeSeconds, Down, 100, 600, 10601 - kWakeLead},
    {"countdown at zero", ModeCountdown, kWholeSeconds, Down, 100, 0, 10010},
};

TEST_F(EngineTest, EachRefreshArmsTheNextForTheMomentTheTextChanges) {
  for (const NextChangeCase& c : kNextChanges) {
    SetUp();
    SetFormat(c.format, c.round);
    RefreshFreq = c.refreshFreq;
    // Running with the case's value at 10000, counting the mode's way.
    uint64_t engineTime = c.mode == ModeCountdown ? Ms(c.shown) + 10000 : Ms(c.shown) - 10000;
    stub.clock = 10000 - RefreshPeriod();
    Enter(c.mode, StateRunning, engineTime);
    FireRefresh();
    SCOPED_TRACE(c.name);
    ASSERT_EQ(stub.clock, 10000u);
    EXPECT_EQ(EngineShownValue(10000), Ms(c.shown));
    EXPECT_EQ(NextRefreshFire(), c.nextWake);
  }
}


TEST_F(EngineTest, ASteadyDisplayKeepsItsTimerAndWakesOnlyForChanges) {
  struct Case {
    const char* name;
    TimeFormatCase format;
    int wakesIn10s;
    bool wakesOnChanges;  // the text changes no faster than the rate
  };
  const Case cases[] = {
      {"whole seconds", kWholeSeconds, 10, true},
      {"tenths", kTenths, 100, true},
      {"hundredths", kHundredths, 1000, false},
  };
  for (const Case& c : cases) {
    SetUp();
    SetFormat(c.format, Down);
    stub.clock = 1003;
    Enter(ModeStopwatch, StateRunning, Ms(-1000));  // started at 1000
    int wakes = 0;
    int armsAfterTheFirstSecond = 0;
    while (stub.clock < 11000) {
      FireRefresh();
      ++wakes;
      if (wakes == 1) {
        FireRefresh();
        armsAfterTheFirstSecond = stub.refreshArms;
      }
      // Each wake comes the lead before a change and shows it, or where
      // the rate allows and shows the text of the moment.
      uint64_t shownAt = c.wakesOnChanges ? stub.clock + kWakeLead : stub.clock;
      EXPECT_STREQ(displayText, FormatTime(static_cast<int64_t>(EngineShownValue(shownAt)))) << c.name;
      if (c.wakesOnChanges) {
        EXPECT_NE(std::string(displayText), std::string(FormatTime(static_cast<int64_t>(EngineShownValue(shownAt - 1)))))
            << c.name << " at " << stub.clock;
      }
    }
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(wakes, c.wakesIn10s, 2);
    // Once in step with the text, the timer runs as armed.
    EXPECT_EQ(stub.refreshArms, armsAfterTheFirstSecond);
  }
}

TEST_F(EngineTest, AWakeHeldUpStillShowsTheNextChangeOnTime) {
  SetFormat(kWholeSeconds, Down);
  stub.clock = 1000;
  Enter(ModeStopwatch, StateRunning, Ms(-1000));
  FireRefresh();  // 1010
  FireRefresh();  // the lead before 2000, the first change
  ASSERT_EQ(stub.clock, 2000u - kWakeLead);
  EXPECT_STREQ(displayText, "00:00:01");
  FireRefresh(150);  // the thread was held up (a Snap's feedback, a menu)
  EXPECT_STREQ(displayText, "00:00:02");
  EXPECT_EQ(NextRefreshFire(), 4000u - kWakeLead);
  FireRefresh(1200);  // held up past the next wake's time as well
  EXPECT_STREQ(displayText, "00:00:04");
  EXPECT_EQ(NextRefreshFire(), 6000u - kWakeLead);
}

TEST_F(EngineTest, ALateWakeArmsTheTimerAnewInsteadOfTrustingItsPhase) {
  SetFormat(kWholeSeconds, Down);
  stub.clock = 1000;
  Enter(ModeStopwatch, StateRunning, Ms(-1000));
  FireRefresh();
  FireRefresh();
  FireRefresh();  // in step: 1999, 2999 on a 1000 ms period
  int arms = stub.refreshArms;
  FireRefresh(kWakeLateness);  // just late enough to be trusted still
  EXPECT_EQ(stub.refreshArms, arms);
  FireRefresh(kWakeLateness + 1);
  EXPECT_EQ(stub.refreshArms, arms + 1);
  EXPECT_EQ(stub.timers.at(engine.refreshTimer).armedAt, stub.clock);
  EXPECT_EQ(NextRefreshFire(), 6000u - kWakeLead);
}

TEST_F(EngineTest, StartArmsTheFirstWakeForTheRunningValue) {
  struct Case {
    uint64_t handledAt;
    uint64_t firstWake;
  };
  // Stopped at 2.400 s, started again with a stamp of 5000: the text
  // changes at 3 s. Handled so late that the text shown is already out of
  // date, the first wake comes one refresh period on.
  const Case cases[] = {{5000, 5600 - kWakeLead}, {5700, 5710}};
  for (const Case& c : cases) {
    SetUp();
    SetFormat(kWholeSeconds, Down);
    Enter(ModeStopwatch, StateStopped, 2400);
    ReplaceDisplayText(FormatTime(2400));
    EventStamp s = At(5000);
    stub.clock = c.handledAt;
    EngineStart(&s);
    EXPECT_EQ(NextRefreshFire(), c.firstWake) << "handled at " << c.handledAt;
  }
}

TEST_F(EngineTest, ANewFormatOrRateWhileRunningRetimesTheWake) {
  SetFormat(kWholeSeconds, Down);
  stub.clock = 1000;
  Enter(ModeStopwatch, StateRunning, Ms(-1000));
  FireRefresh();  // 1010
  EXPECT_EQ(NextRefreshFire(), 2000u - kWakeLead);
  // The time format dialog (or a locale change) asks for a refresh.
  stub.clock = 1234;
  SetFormat(kTenths, Down);
  EngineRefresh(0);
  EXPECT_STREQ(displayText, "00:00:00.2");
  EXPECT_EQ(NextRefreshFire(), 1300u - kWakeLead);
  FireRefresh();
  EXPECT_STREQ(displayText, "00:00:00.3");
  // The refresh rate dialog: 1 Hz counts from the last wake.
  stub.clock = 1350;
  RefreshFreq = 1;
  SetRefreshTimer();
  EXPECT_EQ(NextRefreshFire(), 2300u - kWakeLead);
  RefreshFreq = 100;
  SetRefreshTimer();
  EXPECT_EQ(NextRefreshFire(), 1400u - kWakeLead);
}

TEST_F(EngineTest, TheClockWakesOnceASecondJustPastTheSecond) {
  stub.clock = 1000;
  EngineStart(nullptr);  // refused: not reset yet
  engine.mode = ModeClock;
  EngineReset(ResetSource::Command);  // starts the clock
  ASSERT_NE(engine.refreshTimer, 0u);
  EXPECT_EQ(NextRefreshFire(), 1010u);
  stub.localMs = 260;  // the local time 10 ms on
  FireRefresh();
  EXPECT_EQ(NextRefreshFire(), 1010u + 741);
  stub.localMs = 1;
  FireRefresh();
  EXPECT_EQ(NextRefreshFire(), 1751u + 1000);
}

TEST_F(EngineTest, AStampFromTheFutureCountsAsTheMomentItIsHandled) {
  struct Case {
    const char* name;
    uint64_t tick;
    uint64_t handledAt;
    uint64_t counted;  // the tick the command is dated at
  };
  const Case cases[] = {
      {"before: a command that waited keeps its time", 900, 1000, 900},
      {"at the handling clock", 1000, 1000, 1000},
      {"one ms ahead", 1001, 1000, 1000},
      {"seconds ahead, as Wine gave in a new prefix", 12700, 1000, 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A countdown's end is armed from the counted moment...
    SetUp();
    Enter(ModeCountdown, StateReset, kStartTime);
    stub.clock = c.handledAt;
    EventStamp s = At(c.tick);
    EngineStart(&s);
    EXPECT_EQ(engine.engineTime, kStartTime + c.counted);
    ASSERT_NE(ExpiryTimer(), nullptr);
    EXPECT_EQ(ExpiryTimer()->period, kStartTime + c.counted - c.handledAt);
    // ...a running stopwatch's Snap records the value at that moment, and
    // so does the value saved at the exit.
    SetUp();
    Enter(ModeStopwatch, StateRunning, Ms(-100));
    stub.clock = c.handledAt;
    EXPECT_EQ(EngineShownValueAtCommand(c.tick), c.counted - 100);
    EngineSnap(&s);
    ASSERT_EQ(stub.results.size(), 1u);
    EXPECT_EQ(stub.results[0].time, c.counted - 100);
  }
}

TEST_F(EngineTest, TheAlarmIsTakenOnceAndNotAfterAReset) {
  Enter(ModeCountdown, StateReset, kStartTime);
  EventStamp s = At(1000);
  stub.clock = 1000;
  EngineStart(&s);
  stub.clock = 6000;
  OnCountdownExpired();
  ASSERT_EQ(stub.alarms.size(), 1u) << "the platform heard that the alarm is due";
  EventStamp zero{};
  ASSERT_TRUE(EngineTakeAlarm(&zero));
  EXPECT_EQ(zero.tick, 6000u);
  EXPECT_FALSE(EngineTakeAlarm(&zero)) << "taken once";

  EngineReset(ResetSource::Internal);
  EngineStart(&s);
  OnCountdownExpired();
  EngineReset(ResetSource::Hotkey);  // a reset queued before the alarm's message
  EXPECT_FALSE(EngineTakeAlarm(&zero));
}

// Runs a countdown of `length` ms with Restart whose alarm takes `handlingMs`
// each time, as the main window does it: the expiry timer fires, the alarm is
// taken later and restarts the countdown. The ticks of the first `count`
// zeros, relative to the first one.
std::vector<uint64_t> RestartedZeros(uint64_t length, uint64_t handlingMs, size_t count) {
  stub = Stub{};
  engine = Engine{};
  engine.startTime = length;
  engine.mode = ModeCountdown;
  EngineReset(ResetSource::Internal);
  stub.clock = 1000;
  EventStamp s = At(1000);
  EngineStart(&s);
  std::vector<uint64_t> zeros;
  for (int fired = 0; fired < 100 && zeros.size() < count; ++fired) {
    auto timer = stub.timers.find(engine.expiryTimer);
    if (timer == stub.timers.end()) {
      break;  // nothing armed: the countdown is over
    }
    stub.clock = timer->second.armedAt + timer->second.period;
    OnCountdownExpired();
    EventStamp zero{};
    if (!EngineTakeAlarm(&zero)) {
      continue;  // a long countdown's step
    }
    zeros.push_back(zero.tick);
    stub.clock += handlingMs;
    EngineRestartCountdown(zero);
  }
  std::vector<uint64_t> relative;
  for (uint64_t z : zeros) {
    relative.push_back(z - zeros[0]);
  }
  return relative;
}

TEST_F(EngineTest, ACountdownOfNoLengthWithRestartExpiresOnce) {
  std::vector<uint64_t> zeros = RestartedZeros(0, 0, 5);
  EXPECT_EQ(zeros.size(), 1u);
  EXPECT_EQ(engine.engineState, StateExpired);
  EXPECT_TRUE(stub.timers.empty());
}

TEST_F(EngineTest, ARestartSkipsTheZerosItsAlarmOutlastedAndKeepsThePhase) {
  const std::vector<uint64_t> expected{0, 300, 600, 900, 1200};
  EXPECT_EQ(RestartedZeros(100, 250, 5), expected);
  EXPECT_EQ(RestartedZeros(100, 300, 3), (std::vector<uint64_t>{0, 400, 800})) << "a zero at the moment counts as past";
}

TEST_F(EngineTest, ARestartedCountdownDoesNotDrift) {
  for (uint64_t handling : {uint64_t{0}, uint64_t{40}, uint64_t{999}}) {
    EXPECT_EQ(RestartedZeros(1000, handling, 4), (std::vector<uint64_t>{0, 1000, 2000, 3000})) << handling;
  }
}

TEST_F(EngineTest, ALoadTakesTheStartTimeOnlyInTheCountdownModes) {
  for (int32_t mode : {ModeStopwatch, ModeCountdown, ModeCountUp, ModeClock}) {
    SetUp();
    EngineLoad(EngineRecord{mode, 9000, StateStopped, 10, At(0).localTime});
    bool countdown = mode == ModeCountdown || mode == ModeCountUp;
    EXPECT_EQ(engine.startTime, countdown ? 9000u : kStartTime) << "mode " << mode;
  }
}

// A countdown of 3 s started at 1000 runs to its end as the platform runs
// it: the refresh and the expiry timers fire in time order, the expiry
// `late` ms after its due time, a refresh due in the same millisecond first.
void RunCountdownToItsEnd(uint64_t late) {
  stub.clock = 1000;
  engine.mode = ModeCountdown;
  engine.startTime = 3000;
  EngineReset(ResetSource::Internal);
  EventStamp s = At(1000);
  EngineStart(&s);
  for (int fired = 0; fired < 1000 && engine.engineState == StateRunning; ++fired) {
    const StubTimer& expiry = stub.timers.at(engine.expiryTimer);
    uint64_t expiryAt = expiry.armedAt + std::max(expiry.period, kShortestTimerPeriod) + late;
    if (NextRefreshFire() <= expiryAt) {
      FireRefresh();
    } else {
      stub.clock = expiryAt;
      OnCountdownExpired();
    }
  }
}

TEST_F(EngineTest, ACountdownShowsNoTextBelowZeroBeforeItsExpiryIsHandled) {
  struct Case {
    const char* name;
    TimeFormatCase format;
    int32_t round;
  };
  const Case cases[] = {
      {"whole seconds", kWholeSeconds, Down},  {"whole seconds, nearest", kWholeSeconds, Nearest},
      {"whole seconds, up", kWholeSeconds, Up}, {"tenths", kTenths, Down},
      {"hundredths", kHundredths, Down},        {"hundredths, up", kHundredths, Up},
  };
  for (const Case& c : cases) {
    for (uint64_t late : {0, 1, 2}) {
      SetUp();
      SetFormat(c.format, c.round);
      RunCountdownToItsEnd(late);
      SCOPED_TRACE(testing::Message() << c.name << ", expiry " << late << " ms late");
      ASSERT_EQ(engine.engineState, StateExpired);
      ASSERT_FALSE(stub.texts.empty());
      // The texts the display shows, and measures for the window's width.
      for (const std::string& text : stub.texts) {
        EXPECT_NE(text[0], '-') << text;
      }
      EXPECT_EQ(stub.texts.back(), FormatTime(0));
      ASSERT_EQ(stub.alarms.size(), 1u);
      EXPECT_EQ(stub.alarms[0].tick, 4000u);
    }
  }
}

TEST_F(EngineTest, ACommandAfterTheZeroFindsTheCountdownEnded) {
  struct Case {
    const char* name;
    Command command;
    uint64_t tick;
    int32_t state;
    uint64_t shown;
  };
  // Started at 1000 with 5 s: the zero is at 6000, the expiry not yet handled.
  const Case cases[] = {
      {"Stop just before the zero", DoStartStop, 5999, StateStopped, 1},
      {"Stop at the zero", DoStartStop, 6000, StateExpired, 0},
      {"Stop past it", DoStartStop, 6002, StateExpired, 0},
      {"Snap past it", DoSnap, 6001, StateExpired, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    Enter(ModeCountdown, StateReset, kStartTime);
    stub.clock = 1000;
    EventStamp start = At(1000);
    EngineStart(&start);
    stub.clock = 6002;
    EventStamp s = At(c.tick);
    if (c.command == DoSnap) {
      EngineSnap(&s);
    } else {
      EngineStartStop(&s, 2);
    }
    SCOPED_TRACE(c.name);
    EXPECT_EQ(engine.engineState, c.state);
    EXPECT_EQ(EngineShownValue(6002), c.shown);
    bool ended = c.state == StateExpired;
    EXPECT_EQ(stub.alarms.size(), ended ? 1u : 0u);
    ASSERT_EQ(stub.results.size(), ended ? 2u : 1u) << "the start row, and the end's";
    EXPECT_TRUE(stub.timers.empty());
  }
}

TEST_F(EngineTest, ARefreshTimerThatCannotBeReArmedDoesNotStopTheEngine) {
  struct Case {
    const char* name;
    int failingArms;
    bool displayGoesOn;
  };
  // The first wake at 1010 re-arms the timer for the text's change.
  const Case cases[] = {
      {"one re-arm fails: a timer at the refresh rate takes over", 1, true},
      {"every arm fails from then on", 1000000, false},
  };
  for (const Case& c : cases) {
    SetUp();
    SetFormat(kWholeSeconds, Down);
    stub.clock = 1000;
    Enter(ModeStopwatch, StateReset, 0);
    EventStamp start = At(1000);
    EngineStart(&start);
    stub.failingArms = c.failingArms;
    FireRefresh();
    SCOPED_TRACE(c.name);
    EXPECT_EQ(engine.engineState, StateRunning);
    ASSERT_NE(engine.refreshTimer, 0u) << "still running as far as the engine goes";
    if (c.displayGoesOn) {
      ASSERT_EQ(RefreshTimers(), 1);
      while (stub.clock < 2500) {
        FireRefresh();
      }
      EXPECT_STREQ(displayText, "00:00:02");
    }
    stub.clock = 3600;
    // Snap and Stop take the running value, and the engine stops for good.
    EventStamp snap = At(3200), stop = At(3500);
    EngineSnap(&snap);
    EngineStartStop(&stop, 2);
    ASSERT_EQ(stub.results.size(), 1u);
    EXPECT_EQ(stub.results[0].time, 2200u);
    EXPECT_EQ(engine.engineState, StateStopped);
    EXPECT_EQ(engine.engineTime, 2500u);
    EXPECT_EQ(engine.refreshTimer, 0u);
    EXPECT_EQ(RefreshTimers(), 0);
  }
}

TEST_F(EngineTest, AStartWhoseTimerCannotBeArmedIsRefused) {
  Enter(ModeCountdown, StateReset, kStartTime);
  stub.clock = 1000;
  stub.failingArms = 1;
  EventStamp s = At(1000);
  EXPECT_EQ(EngineStart(&s), 0);
  EXPECT_EQ(engine.engineState, StateReset);
  EXPECT_EQ(engine.engineTime, kStartTime);
  EXPECT_TRUE(stub.results.empty());
  EXPECT_TRUE(stub.timers.empty());
  EXPECT_EQ(EngineStart(&s), 1) << "the next Start runs";
  EXPECT_EQ(engine.engineState, StateRunning);
}

TEST_F(EngineTest, AnExpiryTimerThatCouldNotBeArmedIsArmedByTheNextRefresh) {
  Enter(ModeCountdown, StateReset, kStartTime);
  stub.clock = 1000;
  EventStamp s = At(1000);
  EngineStart(&s);
  EngineKillTimer(engine.expiryTimer);
  engine.expiryTimer = 0;  // as a failed SetTimer leaves it
  FireRefresh();
  ASSERT_NE(ExpiryTimer(), nullptr);
  EXPECT_EQ(ExpiryTimer()->armedAt + ExpiryTimer()->period, 6000u);
}

TEST(RefreshRate, SettingsValuesAreHeldToAUsableRate) {
  struct Case {
    const char* text;
    int32_t freq;
    uint32_t period;
  };
  const Case cases[] = {
      {"", 100, 10},   {"100", 100, 10}, {"7", 7, 142},     {"3", 3, 333},
      {"1", 1, 1000},  {"0", 100, 10},   {"-5", 100, 10},   {"fast", 100, 10},
      {"1000", 1000, 1}, {"1001", 1000, 1}, {"99999999999", 1000, 1},
  };
  for (const Case& c : cases) {
    RefreshFreq = ParseRefreshFreq(c.text);
    EXPECT_EQ(RefreshFreq, c.freq) << '"' << c.text << '"';
    EXPECT_EQ(RefreshPeriod(), c.period) << '"' << c.text << '"';
  }
  RefreshFreq = 100;
}

}  // namespace
