// The keyboard focus under openbox, with real X keys: the compact mode
// chosen from the menu by the keyboard leaves the focus in the window, and
// the normal mode gives it back to the Start/Stop button.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>

#include "tests/support/driver.h"
#include "tests/support/window_manager_test.h"

namespace {

struct Focus {
  HWND active;
  HWND focus;
};

Focus FocusOf(HWND window) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info);
  return {info.hwndActive, info.hwndFocus};
}

struct KeyboardFocus : driver::WindowManagerTest {
  driver::InputLock input;

  HWND Toolbar() const { return driver::FindChild(tolva.main, "ToolbarWindow32"); }
  int HotButton() const { return static_cast<int>(SendMessageA(Toolbar(), TB_GETHOTITEM, 0, 0)); }
  bool Captioned() const { return (GetWindowLongPtrA(tolva.main, GWL_STYLE) & WS_CAPTION) == WS_CAPTION; }
  // The program's own window has the X focus, and so the keys.
  bool Keys(const std::string& keys) {
    return driver::Xdotool("windowfocus --sync " + std::to_string(driver::XWindowOf(tolva.main)) + " key " + keys);
  }
  bool MenuOpen() const {
    DWORD process = 0;
    GetWindowThreadProcessId(tolva.main, &process);
    return driver::FindWindowOf("#32768", process, 0) != nullptr;
  }
  // The Menu key until the menu shows: right after a mode switch the window
  // manager may still be moving the X focus about, and a key can be lost
  // on the way (what is tested is where the window's own focus is).
  bool OpenMenu() {
    for (int attempt = 0; attempt < 3; ++attempt) {
      if (Keys("Menu") && driver::WaitFor([&] { return MenuOpen(); }, 2000)) {
        return true;
      }
    }
    return false;
  }
  bool OnStartStop() const {
    Focus f = FocusOf(tolva.main);
    return f.active == tolva.main && f.focus == Toolbar() && HotButton() == 0;
  }
};

TEST_F(KeyboardFocus, CompactFromTheKeyboardKeepsTheFocusInTheWindow) {
  StartWith("[WindowPos]\r\nXNormal=100\r\nYNormal=100\r\nWNormal=620\r\nHNormal=160\r\n");
  ASSERT_TRUE(driver::WaitFor([&] { return IsWindowVisible(tolva.main) && Captioned(); }));
  EXPECT_TRUE(driver::WaitFor([&] { return OnStartStop(); })) << "Start/Stop has the focus when the window opens";

  for (bool compact : {true, false}) {
    SCOPED_TRACE(compact ? "to compact" : "back to normal");
    ASSERT_TRUE(OpenMenu());
    ASSERT_TRUE(Keys("c"));
    ASSERT_TRUE(driver::WaitFor([&] { return Captioned() != compact; }));
    if (compact) {
      EXPECT_TRUE(driver::WaitFor([&] {
        Focus f = FocusOf(tolva.main);
        return f.active == tolva.main && f.focus == tolva.main && GetForegroundWindow() == tolva.main;
      })) << "the compact window keeps the activation and the focus";
    } else {
      EXPECT_TRUE(driver::WaitFor([&] { return OnStartStop() && GetForegroundWindow() == tolva.main; }))
          << "the keyboard is back on Start/Stop";
    }
  }
  ASSERT_TRUE(driver::Close(&tolva));
}

}  // namespace
