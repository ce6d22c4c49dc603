// Help and the About box in the real program: the help file is looked for
// under the program's own name, a missing one shows nothing, and the About
// box opens, writes the emulation value for the program's file name and
// closes again.
#include <windows.h>
#include <shlwapi.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/driver.h"

namespace {

constexpr char kEmulationKey[] = "Software\\Microsoft\\Internet Explorer\\Main\\FeatureControl\\FEATURE_BROWSER_EMULATION";

std::string Beside(const char* name) {
  std::string program = driver::ProgramPath();
  return driver::Join(program.substr(0, program.find_last_of('\\')), name);
}

struct RenamedProgram : ::testing::Test {
  driver::Tolva tolva;
  std::string dir;

  void SetUp() override {
    dir = driver::FreshDirectory(::testing::UnitTest::GetInstance()->current_test_info()->name());
  }
  void TearDown() override { driver::Kill(&tolva); }

  // Copies the program into `dir` as `exeName` and starts it there.
  void Start(const std::string& exeName) {
    std::string exe = driver::Join(dir, exeName);
    ASSERT_TRUE(CopyFileA(driver::ProgramPath().c_str(), exe.c_str(), FALSE));
    tolva.program = exe;
    ASSERT_TRUE(driver::Start(&tolva, dir));
  }
  void CopyHelpFileAs(const std::string& name) {
    ASSERT_TRUE(CopyFileA(Beside("TolvaTimer.chm").c_str(), driver::Join(dir, name).c_str(), FALSE));
  }
};

}  // namespace

TEST_F(RenamedProgram, OpensTheHelpFileOfItsOwnName) {
  CopyHelpFileAs("Race Clock.chm");
  Start("Race Clock.exe");
  driver::Command(tolva.main, CMD_HELP);
  HWND help = driver::FindWindowOf("HH Parent", tolva.process.dwProcessId, 10000);
  ASSERT_NE(help, nullptr);
  EXPECT_NE(driver::Title(help).find("Tolva Timer"), std::string::npos) << driver::Title(help);
  EXPECT_TRUE(driver::Close(&tolva));
}

// F1 as typed on the main window: the help file beside the program opens,
// not a web page.
TEST_F(RenamedProgram, F1OpensTheHelpFileBesideTheProgram) {
  CopyHelpFileAs("Lap Clock.chm");
  Start("Lap Clock.exe");
  driver::InputLock inputLock;
  HWND help = nullptr;
  for (int attempt = 0; attempt < 5 && help == nullptr; ++attempt) {
    SetForegroundWindow(tolva.main);
    driver::WaitFor([&] { return GetForegroundWindow() == tolva.main; }, 1000);
    driver::PressKey(VK_F1);
    help = driver::FindWindowOf("HH Parent", tolva.process.dwProcessId, 3000);
  }
  // Wine's viewer gives every window type the first type's title, so the
  // type asked for is checked in process (window_help_test).
  ASSERT_NE(help, nullptr);
  EXPECT_TRUE(driver::Close(&tolva));
}

TEST_F(RenamedProgram, WithoutItsHelpFileHelpShowsNothing) {
  CopyHelpFileAs("TolvaTimer.chm");  // another program's name: not ours
  Start("Lonely.exe");
  driver::Command(tolva.main, CMD_HELP);
  driver::Command(tolva.main, CMD_HELP);
  EXPECT_EQ(driver::FindWindowOf("HH Parent", tolva.process.dwProcessId, 2000), nullptr);
  EXPECT_EQ(driver::FindMessageBox(tolva.process.dwProcessId, 500), nullptr);
  driver::Settle(tolva.main);  // still answering
  EXPECT_TRUE(driver::Close(&tolva));
}

TEST_F(RenamedProgram, AboutBoxOpensAndClosesAndNamesTheProgramInTheRegistry) {
  SHDeleteValueA(HKEY_CURRENT_USER, kEmulationKey, "Stage Timer.exe");
  Start("Stage Timer.exe");
  driver::Command(tolva.main, CMD_ABOUT);
  HWND box = driver::FindWindowOf("#32770", tolva.process.dwProcessId, 10000);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(driver::Title(box), "About Tolva Timer");
  DWORD type = 0;
  DWORD value = 7;
  DWORD size = sizeof value;
  EXPECT_EQ(SHGetValueA(HKEY_CURRENT_USER, kEmulationKey, "Stage Timer.exe", &type, &value, &size), ERROR_SUCCESS);
  EXPECT_EQ(value, 0u);
  driver::PressDialogButton(box, IDCANCEL);
  EXPECT_TRUE(driver::WaitFor([&] { return !IsWindow(box); }));
  driver::Settle(tolva.main);
  EXPECT_TRUE(driver::Close(&tolva));
  SHDeleteValueA(HKEY_CURRENT_USER, kEmulationKey, "Stage Timer.exe");
}
