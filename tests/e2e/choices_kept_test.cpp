// What the user chooses in the dialogs outlives the run, and what the user
// did not touch stays as the file had it: keys that only a dialog or command
// changes are written at exit only once they were changed.
#include <windows.h>

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "tests/support/driver.h"
#include "tests/support/program_test.h"

namespace {

using Keys = std::map<std::string, std::string>;

struct ChoicesKept : driver::ProgramTest {
  HWND OpenDialog(int command) {
    driver::Command(tolva.main, command);
    return driver::FindWindowOf("#32770", tolva.process.dwProcessId, 5000);
  }
  void WaitDialogGone(HWND dialog) {
    EXPECT_TRUE(driver::WaitFor([&] { return !IsWindow(dialog); })) << "the dialog stays open";
  }
  std::string DigitsText() { return driver::Title(driver::FindChild(tolva.main, "qolt_ib")); }
};

}  // namespace

TEST_F(ChoicesKept, ATimeFormatAColourAndTheResultsWindowHoldAfterARestart) {
  driver::ScreenLock screen;
  // Below the results window's first place, so that it covers no digits.
  StartWith("[WindowPos]\r\nXNormal=300\r\nYNormal=600\r\n");
  const std::string withFraction = DigitsText();

  HWND format = OpenDialog(CMD_TIME_FORMAT);
  ASSERT_NE(format, nullptr);
  SendMessageA(GetDlgItem(format, IDC_TF_DECIMALS), BM_CLICK, 0, 0);  // shown by default: now off
  driver::PressDialogButton(format, IDOK);
  WaitDialogGone(format);

  HWND colour = OpenDialog(CMD_BACKGROUND_COLOUR);
  ASSERT_NE(colour, nullptr);
  SetDlgItemInt(colour, 706, 10, FALSE);  // the colour dialog's red, green and blue
  SetDlgItemInt(colour, 707, 120, FALSE);
  SetDlgItemInt(colour, 708, 200, FALSE);
  driver::PressDialogButton(colour, IDOK);
  WaitDialogGone(colour);

  driver::Command(tolva.main, CMD_RESULTS_WINDOW);
  ASSERT_TRUE(driver::Close(&tolva));

  // Only what was changed: the digits colour, the other units and the
  // results window's untouched place stay out of the file.
  driver::IniFile ini = driver::ReadIni(Ini());
  EXPECT_EQ(ini["TimeFormat"], (Keys{{"Decimals", "No"}}));
  EXPECT_EQ(ini["Colors"], (Keys{{"Background", "10 120 200"}}));
  EXPECT_EQ(ini["ResultsWindowPos"], (Keys{{"Show", "1"}}));
  EXPECT_EQ(ini.count("Font"), 0u);
  EXPECT_EQ(ini.count("ColumnWidth"), 0u);

  ASSERT_TRUE(driver::Start(&tolva, dir));
  const std::string without = DigitsText();
  EXPECT_LT(without.size(), withFraction.size());
  EXPECT_EQ(withFraction.substr(0, without.size()), without) << withFraction << " became " << without;
  HWND digits = driver::FindChild(tolva.main, "qolt_ib");
  EXPECT_EQ(driver::CommonestColour(driver::CaptureClient(digits)), 0x0A78C8u);
  HWND results = driver::FindWindowOf("qolt_results", tolva.process.dwProcessId, 5000, false);
  EXPECT_TRUE(driver::WaitFor([&] { return IsWindowVisible(results) != 0; }));
  ASSERT_TRUE(driver::Close(&tolva));

  // A run that changed nothing keeps them.
  driver::IniFile again = driver::ReadIni(Ini());
  for (const char* section : {"TimeFormat", "Colors", "ResultsWindowPos"}) {
    EXPECT_EQ(again[section], ini[section]) << section;
  }
}

TEST_F(ChoicesKept, HandEditedKeysSurviveARunThatDidNotTouchThem) {
  const std::map<std::string, Keys> edited = {
      {"TimeFormat", {{"Hours", "nO"}, {"Round", "2 ; mine"}, {"DecimalsAre", "25"}}},
      {"Colors", {{"Background", "0 0 128"}, {"Digits", "default"}}},
      {"Font", {{"Name", "Arial"}, {"Weight", "700"}, {"Italic", "1"}}},
      {"ResultsWindowPos", {{"Show", "0"}, {"X", "40"}, {"Y", "50"}, {"W", "500"}, {"H", "200"}}},
      {"ColumnWidth", {{"Time", "123"}, {"Comment", "x"}}},
  };
  std::string file = "[Display]\r\nRefreshFreq=7\r\nFlash=50\r\n";
  for (const auto& [section, keys] : edited) {
    file += "[" + section + "]\r\n";
    for (const auto& [key, value] : keys) {
      file += key + "=" + value + "\r\n";
    }
  }
  StartWith(file);
  ASSERT_TRUE(driver::Close(&tolva));

  driver::IniFile ini = driver::ReadIni(Ini());
  for (const auto& [section, keys] : edited) {
    EXPECT_EQ(ini[section], keys) << section;
  }
  EXPECT_EQ(ini["Display"]["RefreshFreq"], "7");
  EXPECT_EQ(ini["Display"]["Flash"], "50");
  EXPECT_EQ(ini["Display"]["AlwaysOnTop"], "0") << "the saved keys are written beside them";
}
