// What the real program does when a countdown ends: closing (at once, or when
// its audio ends), restarting from the previous zero, counting up, launching.
// Times are GetTickCount readings, the clock that stamps posted messages.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/driver.h"
#include "tests/support/marker.h"
#include "tests/support/wav_file.h"

namespace {

// Runs the real program on a countdown described in its settings file and checks what the expiry
// led to. Each test writes that file through StartWith, posts the start command, and keeps the
// tick of the post as its time origin. The end is then seen from outside: ExitTick gives the time
// of the exit, Saved gives the settings left behind, and the marker program records launches.
// Saved holds the exit's values only once the program has ended, so it is read after ExitTick or
// Close.
struct AlarmEnd : ::testing::Test {
  driver::InputLock input;  // the program's window comes up and takes the focus
  driver::Tolva tolva;
  std::string dir;

  void SetUp() override {
    // The test's name is part of the folder's, which keeps the settings and launch records of
    // different tests apart.
    dir = driver::FreshDirectory(std::string("alarm end ") +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
  }
  // Googletest calls this after a failed ASSERT too, so a test that stops early leaves no program
  // running.
  void TearDown() override { driver::Kill(&tolva); }

  std::string Ini() const { return driver::Join(dir, "tolvatimer.ini"); }
  // Starts the program in countdown mode with `countdown` as the body of its
  // [Countdown] section.
  void StartWith(const std::string& countdown) {
    ASSERT_TRUE(driver::WriteText(Ini(), "[General]\r\nMode=1\r\n[Countdown]\r\n" + countdown));
    ASSERT_TRUE(driver::Start(&tolva, dir));
  }
  // Posts a command and returns the tick its message carries.
  DWORD Post(UINT message, WPARAM wParam) {
    // Read before the post, so that the time the caller measures from is not later than the
    // message.
    DWORD tick = GetTickCount();
    PostMessageA(tolva.main, message, wParam, 0);
    return tick;
  }
  DWORD PostAt(DWORD when, UINT message, WPARAM wParam) {
    // The signed difference stays right when the tick count wraps: with `when` at 0x10 and the
    // clock at 0xFFFFFFF0 it is -32, so the wait goes on.
    while (static_cast<int32_t>(GetTickCount() - when) < 0) {
      Sleep(1);
    }
    return Post(message, wParam);
  }
  // Waits for the program to end; the tick it was seen ending at, or 0.
  DWORD ExitTick(DWORD timeoutMs) {
    // Starts at a value other than 0, so a code that was never filled in fails the check below.
    DWORD exitCode = 99;
    if (!driver::WaitForExit(&tolva, timeoutMs, &exitCode)) {
      return 0;
    }
    // EXPECT, since an ASSERT can't be used in a function that returns a value.
    EXPECT_EQ(exitCode, 0u);
    return GetTickCount();
  }
  driver::IniFile Saved() const { return driver::ReadIni(Ini()); }
};

// Every key ends its own line, so further keys can follow directly, as SndLoop does.
std::string WaveKeys(const std::string& path) {
  return "PlayWave=1\r\nWaveFile=" + path + "\r\n";
}

}  // namespace

TEST_F(AlarmEnd, CloseAloneEndsTheProgramAtOnceWithTheSettingsWritten) {
  StartWith("StartTime=400\r\nClose=1\r\n");
  const DWORD started = Post(WM_COMMAND, CMD_START_STOP);
  const DWORD ended = ExitTick(10000);
  ASSERT_NE(ended, 0u) << "the program did not end";
  EXPECT_GE(ended - started, 400u - 20) << "not before the countdown's end";
  EXPECT_LE(ended - started, 400u + 2000) << "at once";
  driver::IniFile ini = Saved();
  EXPECT_EQ(ini["Countdown"]["Close"], "1");
  EXPECT_EQ(ini["Countdown"]["StartTime"], "400");
  EXPECT_EQ(ini["General"]["Mode"], "1");
  // StartWith wrote no [WindowPos] section, so its keys can only come from the program's save.
  EXPECT_FALSE(ini["WindowPos"].empty()) << "the whole exit save ran";
}

TEST_F(AlarmEnd, CloseWithAudioEndsTheProgramAtTheFirstEndOfTheAudio) {
  const std::string wav = driver::Join(dir, "tone.wav");
  ASSERT_TRUE(driver::WriteToneWav(wav, 1500));
  for (const char* loop : {"0", "1"}) {
    SCOPED_TRACE(std::string("SndLoop=") + loop);
    StartWith("StartTime=300\r\nClose=1\r\n" + WaveKeys(wav) + "SndLoop=" + loop + "\r\n");
    const DWORD started = Post(WM_COMMAND, CMD_START_STOP);
    // Checked before ExitTick, because this state lasts only from the expiry to the exit.
    ASSERT_TRUE(driver::WaitFor([&] { return IsWindowEnabled(tolva.main) == FALSE; }, 3000))
        << "the window waits, disabled";
    const DWORD ended = ExitTick(15000);
    ASSERT_NE(ended, 0u) << "the program did not end";
    EXPECT_GE(ended - started, 300u + 1500 - 50) << "not before the audio's end";
    EXPECT_LE(ended - started, 300u + 1500 + 4000) << "at the first end, loop or not";
    EXPECT_EQ(Saved()["Countdown"]["WaveFile"], wav);
  }
}

TEST_F(AlarmEnd, CloseWithAudioThatCannotOpenEndsAtOnce) {
  StartWith("StartTime=400\r\nClose=1\r\n" + WaveKeys(driver::Join(dir, "missing.wav")));
  const DWORD started = Post(WM_COMMAND, CMD_START_STOP);
  const DWORD ended = ExitTick(10000);
  ASSERT_NE(ended, 0u) << "the program did not end";
  EXPECT_LE(ended - started, 400u + 2000);
  EXPECT_EQ(Saved()["Countdown"]["Close"], "1");
}

TEST_F(AlarmEnd, RestartTimesEachRunFromThePreviousZero) {
  constexpr DWORD kStart = 800;
  StartWith("StartTime=800\r\nRestart=1\r\n");
  const DWORD started = Post(WM_COMMAND, CMD_START_STOP);
  // Halfway through the third run, after two restarts; the exit saves the
  // value shown at the moment of the close message.
  const DWORD closed = PostAt(started + 2 * kStart + kStart / 2, WM_CLOSE, 0);
  ASSERT_NE(ExitTick(10000), 0u);
  driver::IniFile ini = Saved();
  const long long remaining = std::stoll(ini["General"]["LastTime"]);
  // The third zero lies 2400 ms after the start, so a close at 2000 leaves 400. Restarts timed
  // from a late expiry would add their delays to that.
  const long long expected = static_cast<long long>(started) + 3 * kStart - closed;
  EXPECT_NEAR(remaining, expected, 3) << "each run is timed from the previous zero, with no drift";
  EXPECT_EQ(ini["General"]["Mode"], "1");
}

TEST_F(AlarmEnd, CountUpCountsFromTheExpiry) {
  StartWith("StartTime=500\r\nRestartInStopwatch=1\r\n");
  const DWORD started = Post(WM_COMMAND, CMD_START_STOP);
  const DWORD closed = PostAt(started + 1300, WM_CLOSE, 0);
  ASSERT_NE(ExitTick(10000), 0u);
  driver::IniFile ini = Saved();
  EXPECT_EQ(ini["General"]["Mode"], "2") << "counting up after the countdown";
  const long long counted = std::stoll(ini["General"]["LastTime"]);
  // A close 1300 ms after the start gives 800.
  EXPECT_NEAR(counted, static_cast<long long>(closed) - (started + 500), 3) << "up from the moment of expiry";
}

TEST_F(AlarmEnd, ALaunchBeforeACloseStillHappens) {
  const std::string markerDir = driver::Join(dir, "launched program");
  CreateDirectoryA(markerDir.c_str(), nullptr);
  const std::string marker = driver::InstallMarker(markerDir);
  ASSERT_FALSE(marker.empty());
  StartWith("StartTime=300\r\nClose=1\r\nExecFile=1\r\nExecFileFile=\"" + marker + "\" closing\r\n");
  Post(WM_COMMAND, CMD_START_STOP);
  ASSERT_NE(ExitTick(10000), 0u) << "the program did not end";
  // The marker is a process of its own and may record its run after the program has ended, hence
  // the wait.
  ASSERT_TRUE(driver::WaitFor([&] { return !driver::MarkerRuns(markerDir).empty(); }, 10000))
      << "the program ended before its launch";
  EXPECT_EQ(driver::MarkerRuns(markerDir), std::vector<std::string>{"[closing]"});
}

TEST_F(AlarmEnd, LaunchRunsTheProgramOnceWithItsArguments) {
  const std::string markerDir = driver::Join(dir, "launched program");
  CreateDirectoryA(markerDir.c_str(), nullptr);
  const std::string marker = driver::InstallMarker(markerDir);
  ASSERT_FALSE(marker.empty());
  // The quotes keep the spaces in the path and in the first argument from splitting them.
  const std::string commandLine = "\"" + marker + "\" \"first argument\" second";
  StartWith("StartTime=300\r\nExecFile=1\r\nExecFileFile=" + commandLine + "\r\n");
  Post(WM_COMMAND, CMD_START_STOP);
  ASSERT_TRUE(driver::WaitFor([&] { return !driver::MarkerRuns(markerDir).empty(); }, 10000)) << "nothing ran";
  Sleep(1500);  // time for a second run that must not come
  EXPECT_EQ(driver::MarkerRuns(markerDir), std::vector<std::string>{"[first argument] [second]"});
  // Without Close=1 the program outlives its countdown, and it must be closed before its saved
  // settings are read.
  ASSERT_TRUE(driver::Close(&tolva));
  EXPECT_EQ(Saved()["Countdown"]["ExecFileFile"], commandLine);
}
