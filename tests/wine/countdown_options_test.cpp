// The countdown options: section "Countdown" through the real profile
// functions, and dialog 116 hosted in this process: the enabling rules, OK
// writing back, Cancel changing nothing.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

#include "base/handles.h"
#include "base/settings.h"
#include "engine/countdown_settings.h"
#include "engine/engine.h"
#include "format/time_format.h"
#include "help/help.h"
#include "resources/resource.h"
#include "tests/support/driver.h"
#include "tests/support/hosted_dialog.h"

namespace {

using Section = std::map<std::string, std::string>;

struct CountdownOptions : ::testing::Test {
  HWND dialog = nullptr;
  uint64_t startTime = 5000;
  CountdownEdit edit{};  // what the dialog works on: the run's values when it opens
  std::string ini;
  TimeFormat savedFormat = timeFormat;

  void SetUp() override {
    SetProgramInstance(GetModuleHandleA(nullptr));
    char dir[MAX_PATH];
    GetTempPathA(MAX_PATH, dir);
    ini = std::string(dir) + "tolva-countdown-" + std::to_string(GetCurrentProcessId()) + ".ini";
    lstrcpynA(SettingsPath, ini.c_str(), MAX_PATH);
    DeleteFileA(SettingsPath);
    timeFormat = {1, 1, 1, 1, 100, 2, Down, ':', '.'};
  }
  void TearDown() override {
    if (dialog != nullptr) {
      DestroyWindow(dialog);
    }
    DeleteFileA(ini.c_str());
    timeFormat = savedFormat;
  }

  // The settings as a run reads them from `section` (the body of [Countdown]).
  void ReadFrom(const std::string& section) {
    ASSERT_TRUE(driver::WriteText(ini, "[Countdown]\r\n" + section));
    ReadCountdownSettings();
  }
  Section Written() {
    DeleteFileA(ini.c_str());
    WriteCountdownSettings();
    return driver::ReadIni(ini)["Countdown"];
  }

  void Open() {
    edit = CountdownEdit{startTime, countdownSettings};
    dialog = driver::HostDialog(IDD_COUNTDOWN, CountdownOptionsProc, reinterpret_cast<LPARAM>(&edit));
    ASSERT_NE(dialog, nullptr);
  }
  bool Checked(int id) const { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }
  bool Enabled(int id) const { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }
  void Click(int id) {
    ASSERT_TRUE(Enabled(id)) << "control " << id << " is greyed";
    SendDlgItemMessageA(dialog, id, BM_CLICK, 0, 0);
  }
  void SetText(int id, const char* text) { SetDlgItemTextA(dialog, id, text); }
  std::string Text(int id) const {
    char text[MAX_PATH] = "";
    GetDlgItemTextA(dialog, id, text, sizeof text);
    return text;
  }
  void Command(int id, int code = BN_CLICKED) { SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, code), 0); }
};

// Every key with a value other than its default, as the program writes it.
const Section kEveryKey = {
    {"StartTime", "3723450"},
    {"Sound", "1"},
    {"SoundFreq", "440"},
    {"SoundDuration", "250"},
    {"PlayWave", "1"},
    {"WaveFile", "C:\\sounds\\bell.wav"},
    {"SndLoop", "1"},
    {"ExecFile", "1"},
    {"ExecFileFile", "\"\"C:\\My Programs\\marker.exe\"\""},
    {"SignalPort", "COM3"},
    {"Close", "0"},
    {"Restart", "1"},
    {"RestartInStopwatch", "1"},
};

std::string SectionText(const Section& keys) {
  std::string text;
  for (const auto& [key, value] : keys) {
    text += key + "=" + value + "\r\n";
  }
  return text;
}

}  // namespace

TEST_F(CountdownOptions, AbsentKeysReadAndWriteTheirDefaults) {
  ReadFrom("");
  EXPECT_EQ(engine.startTime, 5000u);
  EXPECT_EQ(countdownSettings.AlarmFlags, AlarmFlag::AlarmFlash) << "only the flashing, which no key holds";
  EXPECT_EQ(countdownSettings.SoundFreq, 1000);
  EXPECT_EQ(countdownSettings.SoundDuration, 1000);
  EXPECT_EQ(countdownSettings.SndLoop, 0u);
  EXPECT_STREQ(countdownSettings.WaveFile, "");
  EXPECT_STREQ(countdownSettings.ExecFileFile, "");
  EXPECT_STREQ(countdownSettings.SignalPort, "COM1");
  const Section defaults = {
      {"StartTime", "5000"}, {"Sound", "0"},   {"SoundFreq", "1000"},   {"SoundDuration", "1000"},
      {"PlayWave", "0"},     {"WaveFile", ""}, {"SndLoop", "0"},        {"ExecFile", "0"},
      {"ExecFileFile", ""},  {"SignalPort", "COM1"}, {"Close", "0"},  {"Restart", "0"},
      {"RestartInStopwatch", "0"},
  };
  EXPECT_EQ(Written(), defaults);
}

TEST_F(CountdownOptions, EveryKeyRoundTrips) {
  ReadFrom(SectionText(kEveryKey));
  EXPECT_EQ(engine.startTime, 3723450u);
  EXPECT_EQ(countdownSettings.AlarmFlags, AlarmFlag::Sound | AlarmFlag::PlayWave | AlarmFlag::ExecFile |
                                              AlarmFlag::AlarmFlash | AlarmFlag::Restart |
                                              AlarmFlag::RestartInStopwatch);
  EXPECT_EQ(countdownSettings.SoundFreq, 440);
  EXPECT_EQ(countdownSettings.SoundDuration, 250);
  EXPECT_EQ(countdownSettings.SndLoop, 1u);
  EXPECT_STREQ(countdownSettings.WaveFile, "C:\\sounds\\bell.wav");
  EXPECT_STREQ(countdownSettings.ExecFileFile, "\"C:\\My Programs\\marker.exe\"") << "a quoted path keeps its quotes";
  EXPECT_STREQ(countdownSettings.SignalPort, "COM3");
  EXPECT_EQ(Written(), kEveryKey);
}

TEST_F(CountdownOptions, ValuesAreReadAsTheirFieldsHoldThem) {
  ReadFrom("StartTime=18446744073709551615\r\nSound=3\r\nPlayWave=2\r\nSoundFreq=70000\r\nSoundDuration=-1\r\n"
           "ExecFileFile=\"\"C:\\x.exe\" \"an argument\"\"\r\nWaveFile=" + std::string(300, 'w') + "\r\n");
  EXPECT_EQ(engine.startTime, UINT64_MAX);
  EXPECT_NE(countdownSettings.AlarmFlags & AlarmFlag::Sound, 0u) << "the lowest bit of 3";
  EXPECT_EQ(countdownSettings.AlarmFlags & AlarmFlag::PlayWave, 0u) << "the lowest bit of 2";
  EXPECT_EQ(countdownSettings.SoundFreq, 70000 % 65536) << "kept in 16 bits";
  EXPECT_EQ(countdownSettings.SoundDuration, 65535);
  EXPECT_STREQ(countdownSettings.ExecFileFile, "\"C:\\x.exe\" \"an argument\"") << "one pair of quotes dropped";
  EXPECT_EQ(std::string(countdownSettings.WaveFile), std::string(259, 'w'));
  Section written = Written();
  EXPECT_EQ(written["StartTime"], "18446744073709551615");
  EXPECT_EQ(written["Sound"], "1");
  EXPECT_EQ(written["SoundDuration"], "65535");
  EXPECT_EQ(written["ExecFileFile"], "\"\"C:\\x.exe\" \"an argument\"\"") << "it begins and ends with a quote";
}

TEST_F(CountdownOptions, OpensWithTheSettingsAndTheStartTime) {
  ReadFrom("PlayWave=1\r\nWaveFile=C:\\bell.wav\r\nSndLoop=1\r\nExecFile=1\r\nExecFileFile=notepad.exe x\r\n");
  startTime = 3723456;
  Open();
  EXPECT_EQ(Text(IDC_TIME_HOURS) + " " + Text(IDC_TIME_MINUTES) + " " + Text(IDC_TIME_SECONDS) + " " +
                Text(IDC_TIME_FRACTION),
            "1 2 3 45");
  EXPECT_TRUE(Checked(IDC_CD_PLAY_WAVE));
  EXPECT_EQ(Text(IDC_CD_WAVE_FILE), "C:\\bell.wav");
  EXPECT_TRUE(Checked(IDC_CD_LOOP));
  EXPECT_TRUE(Checked(IDC_CD_EXEC_FILE));
  EXPECT_EQ(Text(IDC_CD_EXEC_FILE_FILE), "notepad.exe x");
  EXPECT_TRUE(Checked(IDC_CD_FLASH));
  for (int hidden : {IDC_CD_SOUND, IDC_CD_SOUND_FREQ, IDC_CD_FLASH, IDC_CD_PORT, IDC_CD_STOP_PLAY,
                     IDC_CD_STOP_FLASH, IDC_CD_RESET_SIGNAL}) {
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, hidden))) << hidden;
  }
  EXPECT_EQ(Text(IDC_CD_SOUND_FREQ), "1000");
}

TEST_F(CountdownOptions, CloseRestartAndCountUpExcludeEachOther) {
  struct Case {
    const char* what;
    const char* settings;
    int clicks[2];  // 0 ends the list
    bool close, restart, countUp, loopChecked, loopEnabled;
  };
  const Case cases[] = {
      {"Close wins over the others at opening", "Close=1\r\nRestart=1\r\nRestartInStopwatch=1\r\n", {0, 0},
       true, false, false, false, false},
      {"Restart wins over Count up at opening", "Restart=1\r\nRestartInStopwatch=1\r\n", {0, 0},
       false, true, false, false, false},
      {"Count up alone leaves Loop alone", "RestartInStopwatch=1\r\n", {0, 0}, false, false, true, true, true},
      {"Restart unchecks Count up and disables Loop", "RestartInStopwatch=1\r\n", {IDC_CD_RESTART, 0},
       false, true, false, false, false},
      {"then Count up unchecks Restart and enables Loop", "", {IDC_CD_RESTART, IDC_CD_COUNT_UP},
       false, false, true, false, true},
      {"Close unchecks Restart", "", {IDC_CD_RESTART, IDC_CD_CLOSE}, true, false, false, false, false},
      {"unchecking Restart enables Loop", "", {IDC_CD_RESTART, IDC_CD_RESTART}, false, false, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ReadFrom(std::string("SndLoop=1\r\n") + c.settings);
    Open();
    for (int id : c.clicks) {
      if (id != 0) {
        Click(id);
      }
    }
    EXPECT_EQ(Checked(IDC_CD_CLOSE), c.close);
    EXPECT_EQ(Checked(IDC_CD_RESTART), c.restart);
    EXPECT_EQ(Checked(IDC_CD_COUNT_UP), c.countUp);
    EXPECT_EQ(Checked(IDC_CD_LOOP), c.loopChecked);
    EXPECT_EQ(Enabled(IDC_CD_LOOP), c.loopEnabled);
    // The hidden Flash box follows Loop.
    EXPECT_EQ(Enabled(IDC_CD_FLASH), c.loopEnabled);
    EXPECT_EQ(Checked(IDC_CD_FLASH), c.loopChecked);
    DestroyWindow(dialog);
    dialog = nullptr;
  }
}

TEST_F(CountdownOptions, OkWritesEveryControlBack) {
  ReadFrom("Sound=1\r\nSoundFreq=440\r\nSoundDuration=250\r\nSignalPort=COM77\r\n");
  Open();
  SetText(IDC_TIME_HOURS, "1");
  SetText(IDC_TIME_MINUTES, "2");
  SetText(IDC_TIME_SECONDS, "3");
  SetText(IDC_TIME_FRACTION, "45");
  Click(IDC_CD_PLAY_WAVE);
  SetText(IDC_CD_WAVE_FILE, "C:\\bell.wav");
  Click(IDC_CD_LOOP);
  Click(IDC_CD_EXEC_FILE);
  SetText(IDC_CD_EXEC_FILE_FILE, "\"C:\\My Programs\\x.exe\" -a");
  Click(IDC_CD_COUNT_UP);
  Command(IDOK);
  EXPECT_FALSE(IsWindowVisible(dialog)) << "the dialog ended";
  EXPECT_EQ(edit.startTime, 3723450u);
  EXPECT_EQ(edit.settings.AlarmFlags, AlarmFlag::Sound | AlarmFlag::PlayWave | AlarmFlag::ExecFile |
                                              AlarmFlag::AlarmFlash | AlarmFlag::RestartInStopwatch);
  EXPECT_EQ(edit.settings.SndLoop, 1u);
  EXPECT_STREQ(edit.settings.WaveFile, "C:\\bell.wav");
  EXPECT_STREQ(edit.settings.ExecFileFile, "\"C:\\My Programs\\x.exe\" -a");
  EXPECT_EQ(edit.settings.SoundFreq, 440) << "the hidden speaker fields carry their values";
  EXPECT_EQ(edit.settings.SoundDuration, 250);
  EXPECT_STREQ(edit.settings.SignalPort, "COM77") << "a port this machine lacks stays as configured";
}

TEST_F(CountdownOptions, OkBeyondTheLongestTimeNamesTheFieldAndStaysOpen) {
  Open();
  SetText(IDC_TIME_HOURS, "99999999999");
  const std::string text = driver::TextOfMessageBox("Tolva Timer - Warning", [&] { Command(IDOK); });
  EXPECT_NE(text.find("Hours can be at most 32767 here."), std::string::npos) << text;
  EXPECT_TRUE(IsWindowVisible(dialog)) << "the dialog stays open";
  EXPECT_EQ(edit.startTime, startTime) << "nothing stored";
  SetText(IDC_TIME_HOURS, "32767");
  Command(IDOK);
  EXPECT_FALSE(IsWindowVisible(dialog));
  EXPECT_EQ(edit.startTime, uint64_t{32767} * 3600000 + startTime) << "the other fields as they showed";
}

TEST_F(CountdownOptions, OkWithRestartClearsTheFlashingForTheRun) {
  ReadFrom("SndLoop=1\r\n");
  Open();
  Click(IDC_CD_RESTART);
  Command(IDOK);
  EXPECT_EQ(edit.settings.AlarmFlags, AlarmFlag::Restart);
  EXPECT_EQ(edit.settings.SndLoop, 0u);
  // Unchecking Restart again in a later dialog does not bring the flashing back.
  countdownSettings = edit.settings;  // as ShowCountdownOptions writes back on OK
  DestroyWindow(dialog);
  Open();
  Click(IDC_CD_RESTART);
  Command(IDOK);
  EXPECT_EQ(edit.settings.AlarmFlags, 0u);
}

TEST_F(CountdownOptions, CancelChangesNothing) {
  ReadFrom(SectionText(kEveryKey));
  const CountdownSettings before = countdownSettings;
  startTime = 42000;
  Open();
  SetText(IDC_TIME_SECONDS, "7");
  Click(IDC_CD_PLAY_WAVE);
  SetText(IDC_CD_WAVE_FILE, "other.wav");
  Click(IDC_CD_EXEC_FILE);
  SetText(IDC_CD_EXEC_FILE_FILE, "other.exe");
  Click(IDC_CD_CLOSE);
  SetText(IDC_CD_SOUND_FREQ, "99");
  Command(IDCANCEL);
  EXPECT_FALSE(IsWindowVisible(dialog));
  EXPECT_EQ(startTime, 42000u);
  EXPECT_EQ(edit.startTime, 42000u);
  EXPECT_EQ(std::memcmp(&before, &countdownSettings, sizeof before), 0);
  EXPECT_EQ(std::memcmp(&before, &edit.settings, sizeof before), 0) << "Cancel leaves even the copy alone";
}

TEST_F(CountdownOptions, TheFrequencyIsHeldInRangeOnLeavingIt) {
  ReadFrom("");
  Open();
  const struct {
    const char* typed;
    const char* held;
  } cases[] = {{"10", "37"}, {"37", "37"}, {"440", "440"}, {"40000", "32767"}, {"", "37"}};
  for (const auto& c : cases) {
    SetText(IDC_CD_SOUND_FREQ, c.typed);
    Command(IDC_CD_SOUND_FREQ, EN_CHANGE);
    EXPECT_EQ(Text(IDC_CD_SOUND_FREQ), c.typed) << "only leaving the box corrects it";
    Command(IDC_CD_SOUND_FREQ, EN_KILLFOCUS);
    EXPECT_EQ(Text(IDC_CD_SOUND_FREQ), c.held) << c.typed;
  }
  SetText(IDC_CD_SOUND_DURATION, "5");
  Command(IDC_CD_SOUND_DURATION, EN_KILLFOCUS);
  EXPECT_EQ(Text(IDC_CD_SOUND_DURATION), "5") << "the duration is not corrected";
}

namespace {
std::string openedAddress;  // what the help handed to the shell
}  // namespace

TEST_F(CountdownOptions, F1OpensTheWebHelpPageOfTheDialog) {
  ReadFrom("");
  Open();
  lstrcpynA(helpFilePath, "C:\\no such folder\\TolvaTimer.chm", MAX_PATH);  // no help file beside us
  void (*saved)(const char*) = OpenAddress;
  OpenAddress = [](const char* address) { openedAddress = address; };
  HELPINFO help{};
  help.cbSize = sizeof help;
  SendMessageA(dialog, WM_HELP, 0, reinterpret_cast<LPARAM>(&help));
  OpenAddress = saved;
  const std::string page = "/help/countdown_options.htm?ver=t112";
  ASSERT_GE(openedAddress.size(), page.size());
  EXPECT_EQ(openedAddress.substr(openedAddress.size() - page.size()), page);
}

TEST_F(CountdownOptions, TheModalDialogWritesItsCopyBackOnOkOnly) {
  for (int button : {IDCANCEL, IDOK}) {
    SCOPED_TRACE(button == IDOK ? "OK" : "Cancel");
    ReadFrom("");
    const CountdownSettings before = countdownSettings;
    uint64_t start = 5000;
    bool ok = false;
    bool untouchedWhileOpen = false;
    driver::WithModalDialog(
        "Tolva Timer - Countdown options",
        [&](HWND d) {
          SetDlgItemTextA(d, IDC_TIME_SECONDS, "7");
          SendDlgItemMessageA(d, IDC_CD_EXEC_FILE, BM_CLICK, 0, 0);
          untouchedWhileOpen = start == 5000 && std::memcmp(&before, &countdownSettings, sizeof before) == 0;
          SendMessageA(d, WM_COMMAND, button, 0);
        },
        [&] { ok = ShowCountdownOptions(nullptr, &start); });
    EXPECT_TRUE(untouchedWhileOpen) << "the dialog works on copies";
    EXPECT_EQ(ok, button == IDOK);
    if (button == IDOK) {
      EXPECT_EQ(start, 7000u);
      EXPECT_EQ(countdownSettings.AlarmFlags, AlarmFlag::AlarmFlash | AlarmFlag::ExecFile);
    } else {
      EXPECT_EQ(start, 5000u);
      EXPECT_EQ(std::memcmp(&before, &countdownSettings, sizeof before), 0);
    }
  }
}
