// The window modes on a real main window created in this process.
#include <windows.h>

#include <gtest/gtest.h>

#include "app/main_window.h"
#include "app/window_modes.h"
#include "base/handles.h"
#include "base/settings.h"
#include "tests/wine/fresh_settings.h"

namespace {

struct MainWindow : ::testing::Test {
  void SetUp() override {
    SetProgramInstance(GetModuleHandleA(nullptr));
    UseFreshSettingsFile("tolva-modes");
    ASSERT_TRUE(CreateMainWindow());
    SetCompactMode(0, true);
  }
  void TearDown() override {
    DestroyWindow(MainWindowHandle());
    SetMainWindowHandle(nullptr);
    DeleteFileA(SettingsPath);
  }
};

bool Grayed(HMENU menu, UINT item) {
  return (GetMenuState(menu, item, MF_BYCOMMAND) & MF_GRAYED) != 0;
}

}  // namespace

TEST_F(MainWindow, CompactModeTakesTheCaptionAwayAndPutsTheWindowOnTop) {
  HWND w = MainWindowHandle();
  ShowWindow(w, SW_SHOW);
  EXPECT_NE(GetWindowLongPtrA(w, GWL_STYLE) & WS_CAPTION, 0);
  ToggleCompactMode();
  EXPECT_EQ(GetWindowLongPtrA(w, GWL_STYLE) & WS_CAPTION, 0);
  EXPECT_NE(GetWindowLongPtrA(w, GWL_STYLE) & WS_POPUP, 0);
  EXPECT_NE(GetWindowLongPtrA(w, GWL_EXSTYLE) & WS_EX_TOOLWINDOW, 0);
  EXPECT_NE(GetWindowLongPtrA(w, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
  EXPECT_EQ(AlwaysOnTop, 1);
  RECT r;
  GetWindowRect(w, &r);
  EXPECT_EQ(r.right - r.left, 156);
  EXPECT_EQ(r.bottom - r.top, 28);

  // Leaving it takes the window off the top even when it was put there.
  ToggleCompactMode();
  EXPECT_NE(GetWindowLongPtrA(w, GWL_STYLE) & WS_CAPTION, 0);
  EXPECT_EQ(GetWindowLongPtrA(w, GWL_EXSTYLE) & (WS_EX_TOPMOST | WS_EX_TOOLWINDOW), 0);
  EXPECT_EQ(AlwaysOnTop, 0);
  GetWindowRect(w, &r);
  EXPECT_EQ(r.right - r.left, 620);
}

TEST_F(MainWindow, EachModeComesBackWhereItWasLeft) {
  HWND w = MainWindowHandle();
  ShowWindow(w, SW_SHOW);
  SetWindowPos(w, nullptr, 400, 420, 500, 150, SWP_NOZORDER);
  ToggleCompactMode();
  SetWindowPos(w, nullptr, 600, 500, 200, 40, SWP_NOZORDER);
  ToggleCompactMode();
  RECT r;
  GetWindowRect(w, &r);
  EXPECT_EQ(r.left, 400);
  EXPECT_EQ(r.right - r.left, 500);
  ToggleCompactMode();
  GetWindowRect(w, &r);
  EXPECT_EQ(r.left, 600);
  EXPECT_EQ(r.right - r.left, 200);
}

TEST_F(MainWindow, CompactWindowMenuGraysMinimise) {
  HWND w = MainWindowHandle();
  ShowWindow(w, SW_SHOW);
  ToggleCompactMode();
  HMENU menu = GetSystemMenu(w, FALSE);
  ASSERT_NE(menu, nullptr);
  SendMessageA(w, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), MAKELPARAM(0, 1));
  EXPECT_TRUE(Grayed(menu, SC_MINIMIZE));
}
