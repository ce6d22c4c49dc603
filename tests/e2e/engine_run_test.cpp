// The running engine driven from outside: a posted Start/Stop pair measures
// its own gap, a countdown runs out and shows zero, a saved clock runs at once.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <vector>

#include <string>

#include "tests/support/driver.h"
#include "tests/support/program_test.h"

namespace {

struct EngineRun : driver::ProgramTest {
  driver::ScreenLock screen;
  HWND toolbar = nullptr;
  HWND digits = nullptr;

  void StartWith(const std::string& settings) {
    ProgramTest::StartWith(settings);
    ASSERT_FALSE(HasFatalFailure());
    toolbar = driver::FindChild(tolva.main, TOOLBARCLASSNAMEA);
    digits = driver::FindChild(tolva.main, "qolt_ib");
    ASSERT_NE(toolbar, nullptr);
    ASSERT_NE(digits, nullptr);
  }
  std::string SavedValue(const char* section, const char* key) {
    return driver::ReadIni(Ini())[section][key];
  }
  bool Enabled(int command) const {
    return (SendMessageA(toolbar, TB_GETSTATE, command, 0) & TBSTATE_ENABLED) != 0;
  }
  // The Start/Stop button's image: 0 with "Start", 1 with "Stop".
  int StartStopImage() const { return static_cast<int>(SendMessageA(toolbar, TB_GETBITMAP, CMD_START_STOP, 0)); }
  // The digits as they are on the screen once every posted message is handled.
  driver::Pixels Digits() {
    driver::Settle(tolva.main);
    Sleep(50);  // the refresh after the last command has painted
    return driver::CaptureClient(digits);
  }
};

TEST_F(EngineRun, APostedStartAndStopMeasureTheirGapToTheMillisecond) {
  StartWith("[General]\r\nMode=0\r\n");
  DWORD startBefore = 0, startAfter = 0, stopBefore = 0, stopAfter = 0;
  driver::CommandAt(tolva.main, CMD_START_STOP, &startBefore, &startAfter);
  ASSERT_TRUE(driver::WaitFor([&] { return StartStopImage() == 1; }));
  Sleep(700);
  driver::CommandAt(tolva.main, CMD_START_STOP, &stopBefore, &stopAfter);
  ASSERT_TRUE(driver::WaitFor([&] { return StartStopImage() == 0; }));
  // The program is busy painting and sleeps at will in between; the gap is
  // measured from the messages' own times all the same.
  ASSERT_TRUE(driver::Close(&tolva));
  uint64_t lastTime = std::stoull(SavedValue("General", "LastTime"));
  EXPECT_GE(lastTime, stopBefore - startAfter);
  EXPECT_LE(lastTime, stopAfter - startBefore);
  EXPECT_GE(lastTime, 700u);
  if (startBefore == startAfter && stopBefore == stopAfter) {
    EXPECT_EQ(lastTime, stopBefore - startBefore);
  }
}

TEST_F(EngineRun, ATwoSecondCountdownRunsOutAndShowsZero) {
  StartWith("[General]\r\nMode=1\r\n[Countdown]\r\nStartTime=2000\r\n");
  driver::Pixels atStart = Digits();
  DWORD before = 0, after = 0;
  driver::CommandAt(tolva.main, CMD_START_STOP, &before, &after);
  ASSERT_TRUE(driver::WaitFor([&] { return StartStopImage() == 1; }));
  driver::Pixels running = Digits();
  EXPECT_NE(running.rgb, atStart.rgb) << "the countdown shows its time going down";

  // Run out: only Reset is left.
  ASSERT_TRUE(driver::WaitFor([&] { return !Enabled(CMD_START_STOP); }, 5000));
  DWORD ranOut = GetTickCount();
  EXPECT_GE(ranOut - before, 2000u - 20u) << "not before its end (one tick step of slack)";
  EXPECT_EQ(StartStopImage(), 0);
  EXPECT_TRUE(Enabled(CMD_RESET));
  // The alarm flashes the display once a second: gather what it shows over
  // more than one whole flash.
  std::vector<driver::Pixels> expired;
  for (DWORD start = GetTickCount(); GetTickCount() - start < 2200; Sleep(100)) {
    expired.push_back(Digits());
  }

  // A reset stopwatch shows the same zero in the same window.
  driver::Command(tolva.main, CMD_STOPWATCH);
  ASSERT_TRUE(driver::WaitFor([&] { return Enabled(CMD_START_STOP); }));
  driver::Pixels zero = Digits();
  bool showsZero = false;
  for (const driver::Pixels& picture : expired) {
    EXPECT_EQ(picture.width, zero.width);
    EXPECT_NE(picture.rgb, atStart.rgb);
    showsZero = showsZero || picture.rgb == zero.rgb;
  }
  EXPECT_TRUE(showsZero) << "the expired countdown shows zero between its flashes";
}

TEST_F(EngineRun, TheClockSavedInTheFileRunsAtOnce) {
  StartWith("[General]\r\nMode=3\r\n");
  // The clock's row: "Stop", which it refuses, and Reset.
  ASSERT_TRUE(driver::WaitFor([&] { return StartStopImage() == 1; }));
  EXPECT_FALSE(Enabled(CMD_START_STOP));
  EXPECT_TRUE(Enabled(CMD_RESET));
  driver::Pixels first = Digits();
  bool changed = driver::WaitFor([&] { return Digits().rgb != first.rgb; }, 3000);
  EXPECT_TRUE(changed) << "the time of day moves on with no command given";

  driver::Command(tolva.main, CMD_START_STOP);  // a clock cannot be stopped
  driver::Settle(tolva.main);
  EXPECT_EQ(StartStopImage(), 1);
}

TEST_F(EngineRun, CustomTimeOpensNothingWhileRunningOrInTheClock) {
  StartWith("[General]\r\nMode=0\r\n");
  const DWORD pid = tolva.process.dwProcessId;
  // Stopped (here: reset), the custom time dialog opens; Esc leaves it.
  driver::Command(tolva.main, CMD_CUSTOM_TIME);
  HWND dialog = driver::FindWindowOf("#32770", pid, 5000);
  ASSERT_NE(dialog, nullptr) << "the custom time dialog opens in a stopped state";
  driver::PressDialogButton(dialog, IDCANCEL);
  ASSERT_TRUE(driver::WaitFor([&] { return driver::FindWindowOf("#32770", pid, 0) == nullptr; }));

  driver::Command(tolva.main, CMD_START_STOP);
  ASSERT_TRUE(driver::WaitFor([&] { return StartStopImage() == 1; }));
  driver::Command(tolva.main, CMD_CUSTOM_TIME);
  EXPECT_EQ(driver::FindWindowOf("#32770", pid, 1500), nullptr) << "running";
  EXPECT_EQ(StartStopImage(), 1) << "still running";

  driver::Command(tolva.main, CMD_CLOCK);
  ASSERT_TRUE(driver::WaitFor([&] { return !Enabled(CMD_START_STOP); }));
  driver::Command(tolva.main, CMD_CUSTOM_TIME);
  EXPECT_EQ(driver::FindWindowOf("#32770", pid, 1500), nullptr) << "the clock";
}

}  // namespace
