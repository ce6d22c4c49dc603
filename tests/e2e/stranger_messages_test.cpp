// Messages that another program posts or sends to the windows of the real
// program: any program on the desktop can, and none of them may crash it,
// start its engine, open its menus or read its settings again.
#include <windows.h>
#include <mmsystem.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include <string>

#include "tests/support/driver.h"

namespace {

class StrangerMessagesTest : public ::testing::Test {
 protected:
  void TearDown() override { driver::Kill(&tolva_); }

  void Launch(const std::string& ini) {
    dir_ = driver::FreshDirectory(std::string("strangers-") +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    ASSERT_TRUE(driver::WriteText(IniPath(), ini)) << IniPath();
    ASSERT_TRUE(driver::Start(&tolva_, dir_)) << "TolvaTimer.exe showed no main window";
  }
  std::string IniPath() const { return driver::Join(dir_, "tolvatimer.ini"); }
  // The main window still answers, and so its process still runs.
  bool Answers() const {
    DWORD_PTR result = 0;
    return SendMessageTimeoutA(tolva_.main, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &result) != 0 &&
           WaitForSingleObject(tolva_.process.hProcess, 0) == WAIT_TIMEOUT;
  }
  std::string Digits() const {
    char text[64] = "";
    SendMessageTimeoutA(driver::FindChild(tolva_.main, "qolt_ib"), WM_GETTEXT, sizeof text,
                        reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 5000, nullptr);
    return text;
  }

  driver::Tolva tolva_;
  std::string dir_;
};

TEST_F(StrangerMessagesTest, HostileMessagesLeaveTheProgramAsItWas) {
  // Start/Stop bound, so the hooks' thread and its stamps are in place.
  Launch("[General]\r\nMode=0\r\n[Hotkeys]\r\nStartStop=0 120 0\r\nSnap=0 121 0\r\n");
  if (HasFatalFailure()) {
    return;
  }
  HWND results = driver::FindWindowOf("qolt_results", tolva_.process.dwProcessId, 5000, false);
  ASSERT_NE(results, nullptr);
  HWND digits = driver::FindChild(tolva_.main, "qolt_ib");
  ASSERT_NE(digits, nullptr);
  const std::string before = Digits();
  struct Case {
    const char* name;
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool send;  // sent and waited for rather than posted
  } cases[] = {
      {"a hotkey command with an address", tolva_.main, WM_APP_HOTKEY, CMD_START_STOP, 0x10, false},
      {"a hotkey command with a high address", tolva_.main, WM_APP_HOTKEY, CMD_START_STOP,
       static_cast<LPARAM>(0x7FF000001000), false},
      {"a hotkey command with a ticket never handed out", tolva_.main, WM_APP_HOTKEY, CMD_SNAP, 1 << 8 | 5, false},
      {"a hotkey command sent with an address", tolva_.main, WM_APP_HOTKEY, CMD_START_STOP, 0x10, true},
      {"a hotkey command of no command", tolva_.main, WM_APP_HOTKEY, 0xFFFFFFFF, -1, false},
      {"the tray's menu while there is no icon", tolva_.main, WM_APP_TRAY, 1, WM_CONTEXTMENU, false},
      {"the tray's restore while there is no icon", tolva_.main, WM_APP_TRAY, 1, NIN_SELECT, false},
      {"a countdown's end that never came", tolva_.main, WM_APP_ALARM, 0, 0x10, false},
      {"an audio answer to no request", tolva_.main, WM_APP_AUDIO, 0x10, 0x10, false},
      {"the end of an audio that never played", tolva_.main, MM_MCINOTIFY, MCI_NOTIFY_SUCCESSFUL, 0x10, false},
      {"a notification with an address, posted", tolva_.main, WM_NOTIFY, 0, 0x10, false},
      {"a notification with an address, sent", tolva_.main, WM_NOTIFY, 0, 0x10, true},
      {"a scaling change with an address, posted", tolva_.main, WM_DPICHANGED, MAKEWPARAM(144, 144), 0x10, false},
      {"a scaling change with an address, sent", tolva_.main, WM_DPICHANGED, MAKEWPARAM(144, 144), 0x10, true},
      {"a settings change with an address", tolva_.main, WM_SETTINGCHANGE, 0, 0x10, false},
      {"the results list's notification, posted", results, WM_NOTIFY, 0, 0x10, false},
      {"the results list's notification, sent", results, WM_NOTIFY, 0, 0x10, true},
      {"the results window's scaling change, posted", results, WM_DPICHANGED, MAKEWPARAM(144, 144), 0x10, false},
      {"the results window's scaling change, sent", results, WM_DPICHANGED, MAKEWPARAM(144, 144), 0x10, true},
      {"the results window's size limits, posted", results, WM_GETMINMAXINFO, 0, 0x10, false},
      {"the digits' text into an address", digits, WM_GETTEXT, 64, 0x10, false},
      {"the digits' text from an address", digits, WM_SETTEXT, 0, 0x10, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.send) {
      SendMessageTimeoutA(c.window, c.message, c.wParam, c.lParam, SMTO_ABORTIFHUNG, 2000, nullptr);
    } else {
      PostMessageA(c.window, c.message, c.wParam, c.lParam);
    }
    ASSERT_TRUE(Answers()) << "the program died or hangs";
    EXPECT_EQ(driver::FindWindowOf("#32768", tolva_.process.dwProcessId, 200), nullptr) << "a menu opened";
  }
  Sleep(1100);  // a stopwatch started by any of them would show a second by now
  EXPECT_EQ(Digits(), before);
  ASSERT_TRUE(driver::Close(&tolva_));
}

// A modal dialog's loop dispatches what is posted to the program's windows
// itself, past the program's own loop: there too a stranger's address is
// never read.
TEST_F(StrangerMessagesTest, AnAddressPostedWhileADialogIsOpenIsNotRead) {
  Launch("[General]\r\nMode=0\r\n");
  if (HasFatalFailure()) {
    return;
  }
  HWND results = driver::FindWindowOf("qolt_results", tolva_.process.dwProcessId, 5000, false);
  ASSERT_NE(results, nullptr);
  PostMessageA(tolva_.main, WM_COMMAND, CMD_ABOUT, 0);
  HWND about = driver::FindWindowOf("#32770", tolva_.process.dwProcessId, 5000);
  ASSERT_NE(about, nullptr) << "the About box did not open";
  for (HWND window : {tolva_.main, results}) {
    PostMessageA(window, WM_NOTIFY, 0, 0x10);
    PostMessageA(window, WM_GETMINMAXINFO, 0, 0x10);
  }
  PostMessageA(driver::FindChild(tolva_.main, "qolt_ib"), WM_GETTEXT, 64, 0x10);
  ASSERT_TRUE(Answers()) << "the program died or hangs";
  EXPECT_TRUE(IsWindow(about)) << "the dialog is still open, so its loop took those messages";
  PostMessageA(about, WM_COMMAND, IDCANCEL, 0);
  ASSERT_TRUE(driver::WaitFor([&] { return !IsWindow(about); }));
  PostMessageA(tolva_.main, WM_NOTIFY, 0, 0x10);  // and the program's own loop again
  ASSERT_TRUE(Answers());
  ASSERT_TRUE(driver::Close(&tolva_));
}

// The start-up message reads section "Hotkeys"; from a stranger, later, it
// would put the bindings back to what the file says and lose the ones made
// in the program since.
TEST_F(StrangerMessagesTest, AStartUpMessageLaterReadsNoSettings) {
  Launch("[Hotkeys]\r\nStartStop=0 120 0\r\n");
  if (HasFatalFailure()) {
    return;
  }
  driver::Settle(tolva_.main);
  ASSERT_TRUE(driver::WriteText(IniPath(), "[Hotkeys]\r\nStartStop=0 0 0\r\n"));
  PostMessageA(tolva_.main, WM_APP_STARTUP, 0, 0);
  driver::Settle(tolva_.main);
  ASSERT_TRUE(Answers());
  ASSERT_TRUE(driver::Close(&tolva_));
  EXPECT_EQ(driver::ReadIni(IniPath())["Hotkeys"]["StartStop"], "0 120 0");
}

}  // namespace
