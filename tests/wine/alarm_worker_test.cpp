// The alarm's calls that wait, off the calling thread: the worker's audio,
// whose requests are done in order, and the beep on a thread of its own,
// with a stand-in for the speaker that holds its thread as Windows' Beep
// does (Wine's returns at once).
#include <windows.h>
#include <mmsystem.h>

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "app/alarm_worker.h"
#include "resources/resource.h"
#include "tests/support/driver.h"
#include "tests/support/wav_file.h"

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

namespace {

// The answers of the worker that reach a window of this thread.
struct Answer {
  WPARAM device;
  LPARAM request;
};
std::vector<Answer> answers;

LRESULT CALLBACK AnswersProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_APP_AUDIO) {
    answers.push_back({wParam, lParam});
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

// The device the window's alias names now, 0 when none is open.
MCIDEVICEID DeviceOf(HWND window) {
  char alias[16];
  wsprintfA(alias, "%x", static_cast<unsigned>(reinterpret_cast<uintptr_t>(window)));
  return mciGetDeviceIDA(alias);
}

}  // namespace

TEST(AlarmWorker, APlaybackStoppedBeforeItsAnswerIsClosedAndAnsweredAsAsked) {
  WNDCLASSA type{};
  type.lpfnWndProc = AnswersProc;
  type.hInstance = GetModuleHandleA(nullptr);
  type.lpszClassName = "tolva_worker_answers";
  RegisterClassA(&type);
  HWND window = CreateWindowExA(0, type.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, type.hInstance, nullptr);
  ASSERT_NE(window, nullptr);
  const std::string dir = driver::FreshDirectory("alarm worker");
  const std::string wav = driver::Join(dir, "tone.wav");
  ASSERT_TRUE(driver::WriteToneWav(wav, 3000));
  answers.clear();

  // Played and stopped at once, then played again: the answers come in that
  // order, each with its own request, and the alias is free for the second.
  ASSERT_TRUE(PlayInWorker(AudioSlot::Alarm, window, wav.c_str(), 7));
  StopInWorker(AudioSlot::Alarm);
  ASSERT_TRUE(PlayInWorker(AudioSlot::Alarm, window, wav.c_str(), 8));
  ASSERT_TRUE(driver::PumpUntil([] { return answers.size() == 2; }, 5000));
  EXPECT_EQ(answers[0].request, 7);
  EXPECT_EQ(answers[1].request, 8);
  EXPECT_NE(answers[1].device, 0u) << "the second opened: the first was closed before it";
  EXPECT_EQ(DeviceOf(window), static_cast<MCIDEVICEID>(answers[1].device));

  StopInWorker(AudioSlot::Alarm);
  EXPECT_TRUE(driver::PumpUntil([&] { return DeviceOf(window) == 0; }, 3000)) << "the stop closed it";
  DestroyWindow(window);
}
