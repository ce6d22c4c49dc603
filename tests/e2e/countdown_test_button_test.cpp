// The countdown options dialog of the real program: its Test runs the alarm
// actions but never closes, restarts or counts up, and Cancel keeps the
// settings as they were.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/driver.h"
#include "tests/support/marker.h"

namespace {

struct CountdownTestButton : ::testing::Test {
  driver::InputLock input;  // the modal dialog takes the focus
  driver::Tolva tolva;
  std::string dir;
  void SetUp() override { dir = driver::FreshDirectory("countdown test button"); }
  void TearDown() override { driver::Kill(&tolva); }
};

void Click(HWND dialog, int id) {
  SendMessageA(GetDlgItem(dialog, id), BM_CLICK, 0, 0);
}

}  // namespace

TEST_F(CountdownTestButton, ATestNeitherClosesNorRestartsNorCountsUp) {
  const std::string marker = driver::InstallMarker(dir);
  ASSERT_FALSE(marker.empty());
  const std::string ini = driver::Join(dir, "tolvatimer.ini");
  ASSERT_TRUE(driver::WriteText(ini, "[General]\r\nMode=1\r\n[Countdown]\r\nStartTime=5000\r\nExecFile=1\r\n"
                                     "ExecFileFile=\"" + marker + "\" tested\r\n"));
  ASSERT_TRUE(driver::Start(&tolva, dir));
  driver::Command(tolva.main, CMD_TIMER);
  HWND dialog = driver::FindWindowOf("#32770", tolva.process.dwProcessId, 5000);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(driver::Title(dialog), "Tolva Timer - Countdown options");

  size_t runs = 0;
  for (int ending : {IDC_CD_CLOSE, IDC_CD_RESTART, IDC_CD_COUNT_UP}) {
    SCOPED_TRACE(ending);
    Click(dialog, ending);
    ASSERT_EQ(IsDlgButtonChecked(dialog, ending), static_cast<UINT>(BST_CHECKED));
    Click(dialog, IDC_CD_TEST);
    ++runs;
    // The launch shows that the Test ran the actions.
    ASSERT_TRUE(driver::WaitFor([&] { return driver::MarkerRuns(dir).size() == runs; }, 10000));
    Sleep(300);
    EXPECT_EQ(WaitForSingleObject(tolva.process.hProcess, 0), static_cast<DWORD>(WAIT_TIMEOUT)) << "still running";
    EXPECT_TRUE(IsWindow(dialog)) << "the dialog stays open";
  }
  Click(dialog, IDCANCEL);
  ASSERT_TRUE(driver::WaitFor([&] { return !IsWindow(dialog); }));
  EXPECT_TRUE(IsWindowEnabled(tolva.main));
  ASSERT_TRUE(driver::Close(&tolva));

  driver::IniFile saved = driver::ReadIni(ini);
  EXPECT_EQ(saved["General"]["Mode"], "1") << "no count-up";
  EXPECT_EQ(saved["General"]["LastTime"], "5000") << "no restart: the countdown never ran";
  EXPECT_EQ(saved["Countdown"]["Close"], "0");
  EXPECT_EQ(saved["Countdown"]["Restart"], "0");
  EXPECT_EQ(saved["Countdown"]["RestartInStopwatch"], "0");
  EXPECT_EQ(driver::MarkerRuns(dir), std::vector<std::string>(3, "[tested]"));
}
