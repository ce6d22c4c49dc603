// Section "Hotkeys" read from and written to a real settings file through
// the profile functions, and the hooks that reading it installs.
#include <gtest/gtest.h>

#include <string>

#include "base/handles.h"
#include "base/settings.h"
#include "hotkeys/hotkeys.h"
#include "tests/support/driver.h"

namespace {

class HotkeySettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetProgramInstance(GetModuleHandleA(nullptr));
    main_ = CreateWindowA("STATIC", "stand-in main window", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr,
                          ProgramInstance(), nullptr);
    SetMainWindowHandle(main_);
    lstrcpynA(savedPath_, SettingsPath, MAX_PATH);
    std::string dir = driver::FreshDirectory(::testing::UnitTest::GetInstance()->current_test_info()->name());
    path_ = driver::Join(dir, "tolvatimer.ini");
    lstrcpynA(SettingsPath, path_.c_str(), MAX_PATH);
    hotkeys = HotkeyTable{};
  }
  void TearDown() override {
    RemoveHotkeyHooks();
    hotkeys = HotkeyTable{};
    lstrcpynA(SettingsPath, savedPath_, MAX_PATH);
    SetMainWindowHandle(nullptr);
    DestroyWindow(main_);
  }

  HWND main_ = nullptr;
  char savedPath_[MAX_PATH] = "";
  std::string path_;
};

TEST_F(HotkeySettingsTest, RoundTrip) {
  struct Case {
    const char* name;
    const char* file;
    const char* written[6];  // StartStop, Snap, Reset, Menu, PreventKB, PreventMouse
    bool keyboardHook, mouseHook;
  } cases[] = {
      {"no Hotkeys section", "[General]\r\nMode=0\r\n", {"0 0 0", "0 0 0", "0 0 0", "0 0 0", "1", "0"}, false, false},
      {"every binding, hand-written Snap and mouse buttons",
       "[Hotkeys]\r\nStartStop=6 120 0\r\nSnap=1 121 3\r\nReset=0 0 2\r\nMenu=3 122 0\r\nPreventKB=0\r\n"
       "PreventMouse=1\r\n",
       {"6 120 0", "1 121 3", "0 0 2", "3 122 0", "0", "1"}, true, true},
      {"broken values are unbound, the rest stays",
       "[Hotkeys]\r\nStartStop=6 120 0 1\r\nSnap=0 999 0\r\nReset=0 0 9\r\nMenu=Ctrl+F11\r\nPreventKB=0\r\n",
       {"0 0 0", "0 0 0", "0 0 0", "0 0 0", "0", "0"}, false, false},
      {"two numbers bind a key without a button", "[Hotkeys]\r\nStartStop=0 120\r\nSnap=6 121\r\n",
       {"0 120 0", "6 121 0", "0 0 0", "0 0 0", "1", "0"}, true, false},
      {"a mouse binding alone", "[Hotkeys]\r\nReset=0 0 5\r\n", {"0 0 0", "0 0 0", "0 0 5", "0 0 0", "1", "0"}, false,
       true},
      {"a button no mouse has leaves the key bound", "[Hotkeys]\r\nStartStop=6 120 7\r\n",
       {"6 120 0", "0 0 0", "0 0 0", "0 0 0", "1", "0"}, true, false},
  };
  const char* const keys[6] = {"StartStop", "Snap", "Reset", "Menu", "PreventKB", "PreventMouse"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    hotkeys = HotkeyTable{};  // as at start-up
    ASSERT_TRUE(driver::WriteText(path_, c.file));
    ReadHotkeySettings();
    EXPECT_EQ(hookThread.keyboard != nullptr, c.keyboardHook);
    EXPECT_EQ(hookThread.mouse != nullptr, c.mouseHook);
    ASSERT_TRUE(DeleteFileA(path_.c_str()));
    ASSERT_TRUE(WriteHotkeySettings());
    driver::IniFile ini = driver::ReadIni(path_);
    for (int i = 0; i < 6; ++i) {
      EXPECT_EQ(ini["Hotkeys"][keys[i]], c.written[i]) << keys[i];
    }
    RemoveHotkeyHooks();
  }
}

}  // namespace
