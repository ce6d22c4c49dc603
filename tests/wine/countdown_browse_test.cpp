// The options dialog's file choosers, driven inside their own modal loop by
// a thread timer: the chosen path goes into the box, and a program's typed
// arguments survive the choice of another program.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "base/handles.h"
#include "base/settings.h"
#include "engine/countdown_settings.h"
#include "resources/resource.h"
#include "tests/support/driver.h"
#include "tests/support/hosted_dialog.h"

namespace {

std::string chosenPath;  // what the timer types into the open file dialog
std::string initialName;  // the file name the chooser was opened with
bool chooserSeen = false;

BOOL CALLBACK FindChooser(HWND window, LPARAM found) {
  char className[16] = "";
  GetClassNameA(window, className, sizeof className);
  if (IsWindowVisible(window) && lstrcmpA(className, "#32770") == 0 && GetDlgItem(window, IDC_CD_TEST) == nullptr) {
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
  }
  return TRUE;
}

// The name box of the open file dialog: a combo box (cmb13) or an edit (edt1).
HWND NameBox(HWND chooser) {
  HWND box = GetDlgItem(chooser, 0x47C);
  return box != nullptr ? box : GetDlgItem(chooser, 0x480);
}

void CALLBACK ChooseFile(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND chooser = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), FindChooser, reinterpret_cast<LPARAM>(&chooser));
  if (chooser == nullptr || NameBox(chooser) == nullptr) {
    return;  // not open yet
  }
  KillTimer(nullptr, timer);
  chooserSeen = true;
  char text[MAX_PATH] = "";
  GetWindowTextA(NameBox(chooser), text, sizeof text);
  initialName = text;
  SetWindowTextA(NameBox(chooser), chosenPath.c_str());
  PostMessageA(chooser, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
}

struct CountdownBrowse : ::testing::Test {
  HWND dialog = nullptr;
  CountdownEdit edit{};
  std::string dir;

  void SetUp() override {
    SetProgramInstance(GetModuleHandleA(nullptr));
    dir = driver::FreshDirectory(std::string("countdown_browse_") +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    lstrcpynA(SettingsPath, driver::Join(dir, "tolvatimer.ini").c_str(), MAX_PATH);
    ReadCountdownSettings();
    edit = CountdownEdit{5000, countdownSettings};
    dialog = driver::HostDialog(IDD_COUNTDOWN, CountdownOptionsProc, reinterpret_cast<LPARAM>(&edit));
    ASSERT_NE(dialog, nullptr);
  }
  void TearDown() override { DestroyWindow(dialog); }

  std::string Existing(const char* name) {
    std::string path = driver::Join(dir, name);
    EXPECT_TRUE(driver::WriteText(path, "x"));
    return path;
  }
  // Presses a Browse button and chooses `path` in the open file dialog.
  void Browse(int button, const std::string& path) {
    chosenPath = path;
    chooserSeen = false;
    UINT_PTR timer = SetTimer(nullptr, 0, 50, ChooseFile);
    SendDlgItemMessageA(dialog, button, BM_CLICK, 0, 0);
    KillTimer(nullptr, timer);
    ASSERT_TRUE(chooserSeen) << "no open file dialog";
  }
  std::string Text(int id) const {
    char text[MAX_PATH] = "";
    GetDlgItemTextA(dialog, id, text, sizeof text);
    return text;
  }
};

}  // namespace

TEST_F(CountdownBrowse, TheChosenAudioFileGoesIntoTheBox) {
  const std::string wav = Existing("bell.wav");
  Browse(IDC_CD_WAVE_BROWSE, wav);
  EXPECT_EQ(Text(IDC_CD_WAVE_FILE), wav);
}

TEST_F(CountdownBrowse, AnotherProgramKeepsTheTypedArguments) {
  const struct {
    const char* what;
    std::string typed;
    std::string chosen;
    std::string initial;  // the name the chooser opens with, its folder aside
    std::string result;
  } cases[] = {
      {"arguments follow a path without spaces", "\"C:\\old place\\old.exe\" -x \"an arg\"", Existing("new.exe"),
       "old.exe", Existing("new.exe") + " -x \"an arg\""},
      {"a path with spaces is quoted", "old.exe -x", Existing("new one.exe"), "old.exe",
       "\"" + Existing("new one.exe") + "\" -x"},
      {"no arguments, nothing appended", "old.exe", Existing("new one.exe"), "old.exe",
       "\"" + Existing("new one.exe") + "\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetDlgItemTextA(dialog, IDC_CD_EXEC_FILE_FILE, c.typed.c_str());
    Browse(IDC_CD_EXEC_BROWSE, c.chosen);
    EXPECT_EQ(initialName, c.initial) << "the chooser opens on the program without arguments and quotes";
    EXPECT_EQ(Text(IDC_CD_EXEC_FILE_FILE), c.result);
  }
}
