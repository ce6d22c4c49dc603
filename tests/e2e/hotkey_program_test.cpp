// The hotkeys of the real program: bindings from its settings file, keys
// injected with SendInput while a window of this test program has the focus,
// and section "Hotkeys" as the program writes it at exit.
#include <gtest/gtest.h>

#include <string>

#include "hotkeys/hotkeys.h"
#include "resources/resource.h"
#include "tests/support/driver.h"

namespace {

class HotkeyProgramTest : public ::testing::Test {
 protected:
  void TearDown() override {
    driver::Kill(&tolva_);
    if (focus_ != nullptr) {
      DestroyWindow(focus_);
    }
  }

  // Starts the program in a fresh directory on the settings file `ini`. The
  // caller returns unless Running().
  void Launch(const std::string& ini) {
    dir_ = driver::FreshDirectory(std::string("hotkeys-") +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    ASSERT_TRUE(driver::WriteText(IniPath(), ini)) << IniPath();
    ASSERT_TRUE(driver::Start(&tolva_, dir_)) << "TolvaTimer.exe showed no main window";
  }
  bool Running() const { return !IsSkipped() && !HasFatalFailure(); }
  std::string IniPath() const { return driver::Join(dir_, "tolvatimer.ini"); }

  // A window of this program takes the focus, as the application the user
  // works in while timing with the hotkeys. Under Wine without a window
  // manager a new window's first X events may hand the foreground back to the
  // desktop a moment after it is shown: the focus counts once it stays.
  bool FocusOwnWindow() {
    if (focus_ == nullptr) {
      focus_ = CreateWindowA("STATIC", "the user's application", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 600, 500, 300, 200,
                             nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    }
    for (int attempt = 0; attempt < 40; ++attempt) {
      SetForegroundWindow(focus_);
      if (driver::PumpUntil([&] { return GetForegroundWindow() == focus_; }, 1000) &&
          !driver::PumpUntil([&] { return GetForegroundWindow() != focus_; }, 150)) {
        return true;
      }
    }
    return false;
  }

  driver::Tolva tolva_;
  std::string dir_;
  HWND focus_ = nullptr;
};

TEST_F(HotkeyProgramTest, StartAndStopByKeyMeasureTheIntervalBetweenTheKeyEvents) {
  driver::InputLock inputLock;
  Launch("[General]\r\nMode=0\r\n[Hotkeys]\r\nStartStop=2 120 0\r\nPreventKB=1\r\n");
  if (!Running()) {
    return;
  }
  // The program's hook sees the keys wherever the focus is; the focus only
  // makes the scene the user's.
  FocusOwnWindow();
  // The events carry their own times, a little in the past: the program
  // measures from them, not from the moment it handles the commands.
  DWORD t = GetTickCount() - 4000;
  driver::SendKeys({{VK_LCONTROL, false, t - 100},
                    {VK_F9, false, t},
                    {VK_F9, true, t + 30},
                    {VK_F9, false, t + 1234},
                    {VK_F9, true, t + 1260},
                    {VK_LCONTROL, true, t + 1300}});
  // The hook runs on the program's thread; give it the keys, then let the
  // main window work through the commands it posted.
  Sleep(300);
  driver::Settle(tolva_.main);
  Sleep(100);
  driver::Settle(tolva_.main);
  ASSERT_TRUE(driver::Close(&tolva_));
  EXPECT_EQ(driver::ReadIni(IniPath())["General"]["LastTime"], "1234");
}

TEST_F(HotkeyProgramTest, BringToTopActivatesTheMainWindow) {
  driver::InputLock inputLock;
  Launch("[Hotkeys]\r\nMenu=6 122 0\r\n");  // Ctrl+Alt+F11
  if (!Running()) {
    return;
  }
  // The tests of a run share one desktop: when a window of a third program
  // (another test's) has come to the top instead, the press is made again.
  for (int attempt = 0; attempt < 5; ++attempt) {
    ASSERT_TRUE(FocusOwnWindow());
    driver::SendKeys({{VK_LCONTROL, false}, {VK_LMENU, false}, {VK_F11, false}, {VK_F11, true}, {VK_LMENU, true},
                      {VK_LCONTROL, true}});
    if (driver::PumpUntil([&] { return GetForegroundWindow() == tolva_.main; }, 5000)) {
      return;
    }
    DWORD owner = 0;
    GetWindowThreadProcessId(GetForegroundWindow(), &owner);
    if (owner == GetCurrentProcessId() || owner == tolva_.process.dwProcessId) {
      break;
    }
  }
  // Under Wine the system has no activation hotkey: the program registers the
  // combination itself and its main window hands WM_HOTKEY on.
  ADD_FAILURE() << "Ctrl+Alt+F11 did not bring the main window to the top";
}

TEST_F(HotkeyProgramTest, HotkeysSectionRoundTrip) {
  struct Case {
    const char* name;
    const char* file;
    const char* written[6];  // StartStop, Snap, Reset, Menu, PreventKB, PreventMouse
  } cases[] = {
      {"no Hotkeys section", "[General]\r\nMode=0\r\n", {"0 0 0", "0 0 0", "0 0 0", "0 0 0", "1", "0"}},
      {"hand-written Snap and mouse bindings survive",
       "[Hotkeys]\r\nStartStop=6 120 0\r\nSnap=1 121 3\r\nReset=0 0 2\r\nMenu=3 122 0\r\nPreventKB=0\r\n"
       "PreventMouse=1\r\n",
       {"6 120 0", "1 121 3", "0 0 2", "3 122 0", "0", "1"}},
      {"broken values are unbound", "[Hotkeys]\r\nStartStop=6 120 x\r\nSnap=0 0 7\r\nReset=1 2 3 4\r\n",
       {"0 0 0", "0 0 0", "0 0 0", "0 0 0", "1", "0"}},
      {"two numbers bind a key and no button", "[Hotkeys]\r\nStartStop=0 120\r\nMenu=6 122\r\n",
       {"0 120 0", "0 0 0", "0 0 0", "6 122 0", "1", "0"}},
  };
  const char* const keys[6] = {"StartStop", "Snap", "Reset", "Menu", "PreventKB", "PreventMouse"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Launch(c.file);
    if (!Running()) {
      return;
    }
    ASSERT_TRUE(driver::Close(&tolva_));
    driver::IniFile ini = driver::ReadIni(IniPath());
    for (int i = 0; i < 6; ++i) {
      EXPECT_EQ(ini["Hotkeys"][keys[i]], c.written[i]) << keys[i];
    }
  }
}

}  // namespace
