// The alarm actions run by the options dialog's Test, in this process, with
// the real platform services: audio through the media control interface
// (the harness gives Wine a PulseAudio null sink that plays in real time)
// and launching through the shell.
#include <windows.h>
#include <mmsystem.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/alarm.h"
#include "base/handles.h"
#include "base/settings.h"
#include "engine/countdown_settings.h"
#include "resources/resource.h"
#include "tests/support/driver.h"
#include "tests/support/hosted_dialog.h"
#include "tests/support/marker.h"
#include "tests/support/wav_file.h"

namespace {

struct Notification {
  WPARAM flags;
  LPARAM device;
  DWORD at;  // timeGetTime
};

struct AlarmInDialog : ::testing::Test {
  HWND dialog = nullptr;
  CountdownEdit edit{};
  std::string dir;
  std::vector<Notification> notifications;  // MM_MCINOTIFY seen by the dialog

  void SetUp() override {
    SetProgramInstance(GetModuleHandleA(nullptr));
    timeBeginPeriod(1);
    dir = driver::FreshDirectory(std::string("alarm dialog ") +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    lstrcpynA(SettingsPath, driver::Join(dir, "tolvatimer.ini").c_str(), MAX_PATH);
    ReadCountdownSettings();  // the defaults
    edit = CountdownEdit{5000, countdownSettings};
    dialog = driver::HostDialog(IDD_COUNTDOWN, CountdownOptionsProc, reinterpret_cast<LPARAM>(&edit));
    ASSERT_NE(dialog, nullptr);
  }
  void TearDown() override {
    CloseAudio(AudioSlot::Test);
    DestroyWindow(dialog);
    timeEndPeriod(1);
  }

  void Click(int id) { SendDlgItemMessageA(dialog, id, BM_CLICK, 0, 0); }
  void SetText(int id, const std::string& text) { SetDlgItemTextA(dialog, id, text.c_str()); }
  bool Shown(int id) const { return IsWindowVisible(GetDlgItem(dialog, id)) != FALSE; }

  // Runs this thread's messages until `done` holds or `timeoutMs` passes;
  // the dialog's audio notifications are noted on the way.
  template <typename F>
  bool PumpUntil(F done, DWORD timeoutMs) {
    const DWORD start = timeGetTime();
    while (!done()) {
      if (timeGetTime() - start > timeoutMs) {
        return false;
      }
      MSG msg;
      while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == MM_MCINOTIFY && msg.hwnd == dialog) {
          notifications.push_back({msg.wParam, msg.lParam, timeGetTime()});
        }
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
      }
      Sleep(1);
    }
    return true;
  }
  void PumpFor(DWORD ms) {
    PumpUntil([] { return false; }, ms);
  }
  // The Test's click returns at once; whether its audio plays is heard of
  // a moment later, from the alarm's worker.
  bool AudioAnswered() {
    return PumpUntil([] { return alarmAudio.testRequest == 0 || alarmAudio.testDevice != 0; }, 3000);
  }

  void ChooseAudio(unsigned ms) {
    std::string wav = driver::Join(dir, "tone.wav");
    ASSERT_TRUE(driver::WriteToneWav(wav, ms));
    Click(IDC_CD_PLAY_WAVE);
    SetText(IDC_CD_WAVE_FILE, wav);
  }
};

}  // namespace

TEST_F(AlarmInDialog, TheAudioPlaysToItsEndAndThenCloses) {
  ChooseAudio(1000);
  const DWORD started = timeGetTime();
  Click(IDC_CD_TEST);
  ASSERT_TRUE(AudioAnswered());
  const MCIDEVICEID device = alarmAudio.testDevice;
  ASSERT_NE(device, 0u) << "the audio file did not open or play";
  EXPECT_TRUE(Shown(IDC_CD_STOP_PLAY));
  ASSERT_TRUE(PumpUntil([&] { return !notifications.empty(); }, 6000)) << "no end of playback";
  ASSERT_EQ(notifications.size(), 1u);
  EXPECT_EQ(notifications[0].flags, static_cast<WPARAM>(MCI_NOTIFY_SUCCESSFUL));
  EXPECT_EQ(static_cast<MCIDEVICEID>(notifications[0].device), device);
  // Real playback: not before the tone's length (a sink that plays too fast
  // ends early), and not long after it.
  const DWORD took = notifications[0].at - started;
  EXPECT_GE(took, 950u);
  EXPECT_LE(took, 4000u);
  EXPECT_EQ(alarmAudio.testDevice, 0u) << "closed at its end";
  EXPECT_FALSE(Shown(IDC_CD_STOP_PLAY));
}

TEST_F(AlarmInDialog, LoopPlaysAgainUntilStopPlay) {
  ChooseAudio(400);
  Click(IDC_CD_LOOP);
  const DWORD started = timeGetTime();
  Click(IDC_CD_TEST);
  ASSERT_TRUE(AudioAnswered());
  const MCIDEVICEID device = alarmAudio.testDevice;
  ASSERT_NE(device, 0u);
  ASSERT_TRUE(PumpUntil([&] { return notifications.size() == 2; }, 8000));
  for (const Notification& n : notifications) {
    EXPECT_EQ(n.flags, static_cast<WPARAM>(MCI_NOTIFY_SUCCESSFUL));
  }
  EXPECT_GE(notifications[1].at - started, 2 * 380u) << "each round plays the whole tone";
  EXPECT_EQ(alarmAudio.testDevice, device) << "the same device plays on";
  EXPECT_TRUE(Shown(IDC_CD_STOP_PLAY));
  Click(IDC_CD_STOP_PLAY);
  EXPECT_EQ(alarmAudio.testDevice, 0u);
  EXPECT_FALSE(Shown(IDC_CD_STOP_PLAY));
  // The closed playback may still report itself aborted, never as played.
  PumpFor(1500);
  for (size_t i = 2; i < notifications.size(); ++i) {
    EXPECT_EQ(notifications[i].flags, static_cast<WPARAM>(MCI_NOTIFY_ABORTED)) << "nothing plays after Stop play";
  }
}

TEST_F(AlarmInDialog, ASecondTestClosesTheFirstPlayback) {
  ChooseAudio(1500);
  Click(IDC_CD_TEST);
  ASSERT_TRUE(AudioAnswered());
  ASSERT_NE(alarmAudio.testDevice, 0u);
  PumpFor(300);
  const DWORD second = timeGetTime();
  Click(IDC_CD_TEST);
  EXPECT_FALSE(Shown(IDC_CD_STOP_PLAY)) << "until the second is heard of";
  ASSERT_TRUE(AudioAnswered());
  // The device is the dialog's by its alias: had the first stayed open, the
  // second would not have opened.
  ASSERT_NE(alarmAudio.testDevice, 0u);
  EXPECT_TRUE(Shown(IDC_CD_STOP_PLAY));
  ASSERT_TRUE(PumpUntil([&] { return !Shown(IDC_CD_STOP_PLAY); }, 6000));
  ASSERT_FALSE(notifications.empty());
  EXPECT_GE(notifications.back().at - second, 1400u) << "the end is the second playback's";
}

TEST_F(AlarmInDialog, AnAudioFileThatDoesNotOpenLeavesNothingOpen) {
  Click(IDC_CD_PLAY_WAVE);
  SetText(IDC_CD_WAVE_FILE, driver::Join(dir, "missing.wav"));
  Click(IDC_CD_TEST);
  ASSERT_TRUE(AudioAnswered());
  EXPECT_EQ(alarmAudio.testDevice, 0u);
  EXPECT_FALSE(Shown(IDC_CD_STOP_PLAY));
}

TEST_F(AlarmInDialog, LaunchesTheCommandLineAsTyped) {
  const std::string markerDir = driver::Join(dir, "a folder with spaces");
  CreateDirectoryA(markerDir.c_str(), nullptr);
  const std::string marker = driver::InstallMarker(markerDir);
  ASSERT_FALSE(marker.empty());
  SetEnvironmentVariableA("TOLVA_MARKER_DIR", markerDir.c_str());
  const struct {
    std::string commandLine;
    const char* run;
  } cases[] = {
      {"\"" + marker + "\" first \"second one\"", "[first] [second one]"},
      {"\"" + marker + "\"", ""},
      {"\"%TOLVA_MARKER_DIR%\\marker.exe\" expanded", "[expanded]"},
  };
  Click(IDC_CD_EXEC_FILE);
  std::vector<std::string> expected;
  for (const auto& c : cases) {
    SetText(IDC_CD_EXEC_FILE_FILE, c.commandLine);
    Click(IDC_CD_TEST);
    expected.push_back(c.run);
    EXPECT_TRUE(driver::WaitFor([&] { return driver::MarkerRuns(markerDir).size() >= expected.size(); }, 10000))
        << c.commandLine;
  }
  EXPECT_EQ(driver::MarkerRuns(markerDir), expected);
}
