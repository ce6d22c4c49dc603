// A Close that waits for the alarm's audio, on a real main window in this
// process: which ends of playback end the program, and that a reset ends the
// wait instead of leaving a disabled window behind. The alarm itself runs
// from the main window's message, not inside the expiry timer's callback.
#include <windows.h>
#include <mmsystem.h>

#include <gtest/gtest.h>

#include <string>

#include "app/alarm.h"
#include "app/main_window.h"
#include "base/clock_win.h"
#include "base/handles.h"
#include "base/settings.h"
#include "engine/countdown_settings.h"
#include "engine/engine.h"
#include "resources/resource.h"
#include "tests/support/driver.h"
#include "tests/support/wav_file.h"

namespace {

struct CloseWait : ::testing::Test {
  std::string dir;

  void SetUp() override {
    SetProgramInstance(GetModuleHandleA(nullptr));
    dir = driver::FreshDirectory(std::string("alarm close wait ") +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    lstrcpynA(SettingsPath, driver::Join(dir, "tolvatimer.ini").c_str(), MAX_PATH);
    ASSERT_TRUE(driver::WriteToneWav(Wav(), 3000));
  }
  std::string Wav() const { return driver::Join(dir, "tone.wav"); }
  void TearDown() override {
    CloseAudio(AudioSlot::Alarm);
    if (MainWindowHandle() != nullptr) {
      DestroyWindow(MainWindowHandle());
      SetMainWindowHandle(nullptr);
    }
    Ended();  // takes a WM_QUIT off the queue
  }

  // An expiry with Close and audio: the window waits, disabled.
  void Expire() {
    if (MainWindowHandle() == nullptr) {
      ASSERT_TRUE(CreateMainWindow());  // which reads the settings
    }
    countdownSettings.AlarmFlags = AlarmFlag::PlayWave | AlarmFlag::Close;
    lstrcpynA(countdownSettings.WaveFile, Wav().c_str(), MAX_PATH);
    DeleteFileA(SettingsPath);
    EventStamp stamp{NowTick(), CurrentLocalTime()};
    RunAlarmActions(MainWindowHandle(), stamp);
    ASSERT_FALSE(IsWindowEnabled(MainWindowHandle())) << "waiting from the start, for the audio to be heard of";
    // The main window hears from the alarm's worker that the audio plays.
    driver::PumpUntil([] { return alarmAudio.alarmDevice != 0 || alarmAudio.alarmRequest == 0; }, 3000);
    ASSERT_NE(alarmAudio.alarmDevice, 0u) << "the audio did not play";
    ASSERT_FALSE(IsWindowEnabled(MainWindowHandle()));
  }
  // Whether the program ended: the quit message is posted and the settings
  // were written.
  bool Ended() {
    MSG msg;
    bool quit = PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != FALSE;
    if (quit) {
      EXPECT_EQ(MainWindowHandle(), nullptr);
      EXPECT_EQ(driver::ReadIni(SettingsPath)["Countdown"]["Close"], "1") << "the settings were written";
    }
    return quit;
  }
};

}  // namespace

TEST_F(CloseWait, EveryEndOfPlaybackEndsTheProgram) {
  const struct {
    const char* what;
    WPARAM flags;
    bool ends;
  } cases[] = {
      {"played to its end", MCI_NOTIFY_SUCCESSFUL, true},
      {"failed", MCI_NOTIFY_FAILURE, true},
      {"aborted", MCI_NOTIFY_ABORTED, true},
      {"superseded: another notification follows", MCI_NOTIFY_SUPERSEDED, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Expire();
    OnAlarmAudioDone(c.flags, alarmAudio.alarmDevice);
    EXPECT_EQ(Ended(), c.ends);
    EXPECT_EQ(alarmAudio.alarmDevice == 0, c.ends) << "the audio is closed when the program ends";
  }
}

TEST_F(CloseWait, OtherDevicesDoNotEndIt) {
  Expire();
  OnAlarmAudioDone(MCI_NOTIFY_SUCCESSFUL, alarmAudio.alarmDevice + 1);
  EXPECT_FALSE(Ended());
  EXPECT_FALSE(IsWindowEnabled(MainWindowHandle()));
}

TEST_F(CloseWait, AResetEndsTheWait) {
  Expire();
  CloseAlarmAudio();  // as the engine's reset does
  EXPECT_EQ(alarmAudio.alarmDevice, 0u);
  EXPECT_TRUE(IsWindowEnabled(MainWindowHandle())) << "the window is usable again";
  EXPECT_FALSE(Ended());
}

TEST_F(CloseWait, TheLateAbortOfAClosedPlaybackIsNotTheNewOnesEnd) {
  Expire();
  const MCIDEVICEID first = alarmAudio.alarmDevice;
  CloseAlarmAudio();  // closed while it played: its abort is still to come
  Expire();
  // The new device may well have the closed one's id. The closed one's
  // abort comes from the platform, now or a little later.
  ASSERT_TRUE(driver::PumpUntil([] { return alarmAudio.abortedDevice == 0; }, 3000)) << "no abort came";
  EXPECT_NE(first, 0u);
  EXPECT_FALSE(Ended());
  EXPECT_FALSE(IsWindowEnabled(MainWindowHandle())) << "still waiting for the new playback";
  OnAlarmAudioDone(MCI_NOTIFY_SUCCESSFUL, alarmAudio.alarmDevice);
  EXPECT_TRUE(Ended());
}

namespace {

// A countdown with Close alone ran out, as the expiry timer's callback sees
// it; true if the alarm's message waits in the queue.
bool ExpireWithClose() {
  countdownSettings.AlarmFlags = AlarmFlag::Close;
  DeleteFileA(SettingsPath);
  engine.mode = ModeCountdown;
  engine.startTime = 1000;
  EngineReset(ResetSource::Internal);
  EventStamp start{NowTick() - 1000, CurrentLocalTime()};
  EngineStart(&start);
  OnCountdownExpired();
  MSG msg;
  return PeekMessageA(&msg, MainWindowHandle(), WM_APP_ALARM, WM_APP_ALARM, PM_NOREMOVE) != FALSE;
}

// The main window's own messages of the alarm, and nothing else. The
// window's handle filters: with none, Wine's PeekMessage takes the WM_QUIT
// that the window's end posts.
void DispatchAlarmMessages() {
  MSG msg;
  while (MainWindowHandle() != nullptr && PeekMessageA(&msg, MainWindowHandle(), WM_APP_ALARM, WM_APP_ALARM, PM_REMOVE)) {
    DispatchMessageA(&msg);
  }
}

}  // namespace

TEST_F(CloseWait, TheExpiryOnlyPostsTheAlarmAndTheMainWindowRunsIt) {
  ASSERT_TRUE(CreateMainWindow());
  ASSERT_TRUE(ExpireWithClose()) << "the alarm's message is posted";
  EXPECT_NE(MainWindowHandle(), nullptr) << "nothing closed inside the timer's callback";
  EXPECT_FALSE(Ended());
  DispatchAlarmMessages();
  EXPECT_TRUE(Ended()) << "the main window ran the alarm";
}

TEST_F(CloseWait, AResetBeforeTheAlarmsMessageCancelsTheAlarm) {
  ASSERT_TRUE(CreateMainWindow());
  ASSERT_TRUE(ExpireWithClose());
  EngineReset(ResetSource::Hotkey);  // queued before the alarm's message
  DispatchAlarmMessages();
  EXPECT_FALSE(Ended());
  EXPECT_NE(MainWindowHandle(), nullptr);
}
