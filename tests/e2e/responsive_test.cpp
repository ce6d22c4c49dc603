// The real program's window answers at every moment: a thread of this test
// sends it WM_NULL every few milliseconds around the moments that used to
// hold its thread (a Snap's long inversion, an expiry's beep, a restore from
// the tray, a Reset while the alarm's audio plays), and no answer may take
// longer than 50 ms. Its low-level hooks wait on that thread as well.
#include <windows.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "resources/resource.h"
#include "tests/support/driver.h"
#include "tests/support/marker.h"
#include "tests/support/program_test.h"
#include "tests/support/wav_file.h"

namespace {

constexpr long long kLongestAnswerMs = 50;

// Sends WM_NULL to `window` from a thread of its own, one message every few
// milliseconds, until stopped; keeps the longest wait for an answer.
class Prober {
 public:
  explicit Prober(HWND window) : thread_([this, window] { Run(window); }) {}
  ~Prober() { Stop(); }
  // The longest wait for an answer, in milliseconds.
  long long Stop() {
    stop_ = true;
    if (thread_.joinable()) {
      thread_.join();
    }
    return longest_;
  }
  int answers() const { return answers_; }

 private:
  void Run(HWND window) {
    while (!stop_) {
      auto before = std::chrono::steady_clock::now();
      DWORD_PTR ignored = 0;
      if (SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &ignored) != 0) {
        ++answers_;
      }
      auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - before);
      longest_ = std::max<long long>(longest_, waited.count());
      Sleep(3);
    }
  }

  std::atomic<bool> stop_{false};
  std::atomic<long long> longest_{0};
  std::atomic<int> answers_{0};
  std::thread thread_;
};

struct Responsive : driver::ProgramTest {
  // The window is settled before probing: its start-up is not the subject.
  void StartSettled(const std::string& settings) {
    StartWith(settings);
    driver::Settle(tolva.main);
    Sleep(300);
  }
};

}  // namespace

TEST_F(Responsive, AroundASnapWithALongInversion) {
  StartSettled("[Display]\r\nFlash=1500\r\n");
  Prober prober(tolva.main);
  Sleep(100);
  driver::Command(tolva.main, CMD_START_STOP);
  Sleep(300);
  driver::Command(tolva.main, CMD_SNAP);
  Sleep(1800);  // the inversion, and its end
  EXPECT_LE(prober.Stop(), kLongestAnswerMs);
  EXPECT_GT(prober.answers(), 100);
}

// Under Wine the beep returns at once: this shows the expiry itself waits
// for nothing; that the beep's thread does the waiting is shown in process.
TEST_F(Responsive, AtAnExpiryWithALongBeep) {
  StartSettled("[General]\r\nMode=1\r\n[Countdown]\r\nStartTime=300\r\nSound=1\r\nSoundDuration=2000\r\n");
  Prober prober(tolva.main);
  Sleep(100);
  driver::Command(tolva.main, CMD_START_STOP);
  Sleep(1200);
  EXPECT_LE(prober.Stop(), kLongestAnswerMs);
}

TEST_F(Responsive, AtARestoreFromTheTray) {
  StartSettled("[Display]\r\nMinimizeToTray=1\r\n");
  PostMessageA(tolva.main, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  ASSERT_TRUE(driver::WaitFor([&] { return IsIconic(tolva.main) && !IsWindowVisible(tolva.main); }));
  driver::Settle(tolva.main);
  Prober prober(tolva.main);
  Sleep(100);
  PostMessageA(tolva.main, WM_APP_TRAY, 1, NIN_SELECT);  // as a click on the icon (its identifier 1) reports it
  ASSERT_TRUE(driver::WaitFor([&] { return IsWindowVisible(tolva.main) && !IsIconic(tolva.main); }))
      << "the window came back";
  Sleep(300);
  EXPECT_LE(prober.Stop(), kLongestAnswerMs);
}

TEST_F(Responsive, AtAnExpiryThatLaunchesAProgramAndPlaysAudio) {
  const std::string markerDir = driver::Join(dir, "launched");
  CreateDirectoryA(markerDir.c_str(), nullptr);
  const std::string marker = driver::InstallMarker(markerDir);
  ASSERT_FALSE(marker.empty());
  const std::string wav = driver::Join(dir, "tone.wav");
  ASSERT_TRUE(driver::WriteToneWav(wav, 1000));
  StartSettled("[General]\r\nMode=1\r\n[Countdown]\r\nStartTime=300\r\nExecFile=1\r\nExecFileFile=\"" + marker +
               "\"\r\nPlayWave=1\r\nWaveFile=" + wav + "\r\n");
  Prober prober(tolva.main);
  Sleep(100);
  driver::Command(tolva.main, CMD_START_STOP);
  ASSERT_TRUE(driver::WaitFor([&] { return !driver::MarkerRuns(markerDir).empty(); }, 10000)) << "nothing ran";
  Sleep(300);
  EXPECT_LE(prober.Stop(), kLongestAnswerMs);
}

// Closing a device that still plays waited some 0.7 s under Wine.
TEST_F(Responsive, AtAResetDuringTheAlarmsAudio) {
  const std::string wav = driver::Join(dir, "tone.wav");
  ASSERT_TRUE(driver::WriteToneWav(wav, 3000));
  StartSettled("[General]\r\nMode=1\r\n[Countdown]\r\nStartTime=300\r\nPlayWave=1\r\nWaveFile=" + wav + "\r\n");
  Prober prober(tolva.main);
  Sleep(100);
  driver::Command(tolva.main, CMD_START_STOP);
  Sleep(1000);  // ended, and the audio plays
  driver::Command(tolva.main, CMD_RESET);
  Sleep(1500);
  EXPECT_LE(prober.Stop(), kLongestAnswerMs);
}
