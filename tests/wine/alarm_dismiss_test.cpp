// A click on the digits after an expiry, on a real main window in this
// process: the flashing and the looping audio end, the engine stays expired.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "app/alarm.h"
#include "app/main_window.h"
#include "base/clock_win.h"
#include "base/handles.h"
#include "base/settings.h"
#include "display/colours.h"
#include "engine/countdown_settings.h"
#include "engine/engine.h"
#include "tests/support/driver.h"
#include "tests/support/wav_file.h"

TEST(AlarmDismiss, AClickOnTheDigitsEndsTheFlashingAndTheAudioAndLeavesTheEngine) {
  SetProgramInstance(GetModuleHandleA(nullptr));
  const std::string dir = driver::FreshDirectory("alarm dismiss");
  lstrcpynA(SettingsPath, driver::Join(dir, "tolvatimer.ini").c_str(), MAX_PATH);
  const std::string wav = driver::Join(dir, "tone.wav");
  ASSERT_TRUE(driver::WriteToneWav(wav, 3000));
  ASSERT_TRUE(CreateMainWindow());
  HWND digits = FindWindowExA(MainWindowHandle(), nullptr, "qolt_ib", nullptr);
  ASSERT_NE(digits, nullptr);

  countdownSettings.AlarmFlags = AlarmFlag::AlarmFlash | AlarmFlag::PlayWave;
  countdownSettings.SndLoop = 1;
  lstrcpynA(countdownSettings.WaveFile, wav.c_str(), MAX_PATH);
  const int32_t state = engine.engineState;
  RunAlarmActions(MainWindowHandle(), EventStamp{NowTick(), CurrentLocalTime()});
  ASSERT_TRUE(colours.flashing);
  // The main window hears from the alarm's worker that the audio plays.
  driver::PumpUntil([] { return alarmAudio.alarmDevice != 0 || alarmAudio.alarmRequest == 0; }, 3000);
  ASSERT_NE(alarmAudio.alarmDevice, 0u) << "the audio did not play";

  SendMessageA(digits, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
  SendMessageA(MainWindowHandle(), WM_LBUTTONUP, 0, MAKELPARAM(10, 10));  // the capture takes it there
  EXPECT_FALSE(colours.flashing);
  EXPECT_FALSE(colours.flashInverted) << "plain again";
  EXPECT_EQ(alarmAudio.alarmDevice, 0u) << "the looping audio is closed";
  EXPECT_EQ(alarmAudio.alarmRequest, 0u) << "and no answer of its worker is awaited";
  EXPECT_EQ(engine.engineState, state);
  EXPECT_EQ(GetCapture(), nullptr) << "the click armed no drag that outlives it";

  DestroyWindow(MainWindowHandle());
  SetMainWindowHandle(nullptr);
  countdownSettings = CountdownSettings{};
}
