// The alarm's calls that wait, off the calling thread: the beep on a thread
// of its own, with a stand-in for the speaker that holds its thread as
// Windows' Beep does (Wine's returns at once).
#include <windows.h>
#include <mmsystem.h>

#include <gtest/gtest.h>

#include <atomic>

#include "app/alarm_worker.h"
#include "tests/support/driver.h"

namespace {

std::atomic<int> beeps{0};
std::atomic<DWORD> beepThreadId{0};
std::atomic<DWORD> lastFrequency{0};
std::atomic<DWORD> lastDuration{0};

BOOL WINAPI HoldingBeep(DWORD frequency, DWORD durationMs) {
  beepThreadId = GetCurrentThreadId();
  lastFrequency = frequency;
  lastDuration = durationMs;
  ++beeps;
  Sleep(durationMs);
  return TRUE;
}

struct BeepThread : ::testing::Test {
  void SetUp() override {
    beepSound = HoldingBeep;
    beeps = 0;
    timeBeginPeriod(1);
  }
  void TearDown() override {
    beepSound = Beep;  // a beep still playing is inside the stand-in already
    timeEndPeriod(1);
  }
};

}  // namespace

TEST_F(BeepThread, PlaysOnAThreadOfItsOwnAndANewBeepMeanwhileIsDropped) {
  const DWORD called = timeGetTime();
  ASSERT_TRUE(StartBeep(880, 400));
  EXPECT_LT(timeGetTime() - called, 50u) << "the caller waited for the beep";
  ASSERT_TRUE(driver::WaitFor([] { return beeps == 1; }, 2000));
  EXPECT_NE(beepThreadId.load(), GetCurrentThreadId());
  EXPECT_EQ(lastFrequency.load(), 880u);
  EXPECT_EQ(lastDuration.load(), 400u);

  EXPECT_FALSE(StartBeep(440, 100)) << "a beep while one plays is dropped";
  // Once the first has ended, the next plays.
  ASSERT_TRUE(driver::WaitFor([] { return StartBeep(440, 100); }, 2000));
  EXPECT_GE(timeGetTime() - called, 390u) << "not before the first beep's end";
  ASSERT_TRUE(driver::WaitFor([] { return beeps == 2; }, 2000));
  EXPECT_EQ(lastFrequency.load(), 440u);
}
