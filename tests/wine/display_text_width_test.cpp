// The digit size kept when the text gets longer or shorter, in process with
// the program's own main window: a normal window grows or shrinks on its
// left, a maximised one fits the digits again, a minimised one moves only its
// stored rectangle.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>

#include "app/app.h"
#include "app/main_window.h"
#include "app/window_modes.h"
#include "base/handles.h"
#include "base/settings.h"
#include "display/display.h"
#include "display/font.h"
#include "engine/engine.h"
#include "engine/engine_platform.h"
#include "tests/wine/fresh_settings.h"

namespace {

void Pump() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

RECT WindowRect(HWND window) {
  RECT r;
  GetWindowRect(window, &r);
  return r;
}

RECT NormalRect() {
  WINDOWPLACEMENT placement{};
  placement.length = sizeof placement;
  GetWindowPlacement(MainWindowHandle(), &placement);
  return placement.rcNormalPosition;
}

class TextWidthTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetProgramInstance(GetModuleHandleA(nullptr));
    UseFreshSettingsFile("tolva_width_test");
    WritePrivateProfileStringA("WindowPos", "XNormal", "300", SettingsPath);
    WritePrivateProfileStringA("WindowPos", "YNormal", "300", SettingsPath);
    ASSERT_TRUE(CreateMainWindow());
    ShowText("9:59.99");
    SetCompactMode(0, true);
    ShowWindow(MainWindowHandle(), SW_SHOWNORMAL);
    Pump();
  }
  void TearDown() override {
    DestroyWindow(MainWindowHandle());
    app = AppState{};
    SetMainWindowHandle(nullptr);
    DeleteFileA(SettingsPath);
  }
  // New text as the engine's refresh hands it over.
  void ShowText(const char* text) {
    int same = ReplaceDisplayText(text);
    if (same >= 0) {
      EngineTextChanged(same);
    }
    Pump();
  }
  int TextWidth() {
    RECT r{0, 0, drawingWidth, drawingHeight};
    DrawDisplayText(&r, true);
    return r.right - r.left;
  }
};

TEST_F(TextWidthTest, ANormalWindowGrowsOnItsLeftAndTheDigitsKeepTheirSize) {
  RECT before = WindowRect(MainWindowHandle());
  LONG charWidth = DigitLogFont.lfWidth;
  int textBefore = TextWidth();

  ShowText("10:00.00");
  RECT after = WindowRect(MainWindowHandle());
  int grown = TextWidth() - textBefore;
  EXPECT_GT(grown, 0);
  EXPECT_EQ(after.right, before.right) << "the right edge stays";
  EXPECT_NEAR(before.left - after.left, grown, 2) << "the window grows by the text's change";
  EXPECT_NEAR(DigitLogFont.lfWidth, charWidth, 1) << "the digits keep their size";

  ShowText("9:59.99");
  EXPECT_NEAR(WindowRect(MainWindowHandle()).left, before.left, 2);
  EXPECT_EQ(WindowRect(MainWindowHandle()).right, before.right);
}

TEST_F(TextWidthTest, AMaximisedWindowFitsTheDigitsAgainInstead) {
  ShowWindow(MainWindowHandle(), SW_MAXIMIZE);
  Pump();
  RECT before = WindowRect(MainWindowHandle());
  LONG charWidth = DigitLogFont.lfWidth;

  ShowText("10:00.00");
  RECT after = WindowRect(MainWindowHandle());
  EXPECT_TRUE(EqualRect(&before, &after));
  EXPECT_LT(DigitLogFont.lfWidth, charWidth) << "more characters, narrower digits";
  EXPECT_LE(TextWidth(), drawingWidth);
}

TEST_F(TextWidthTest, AMinimisedWindowMovesOnlyItsStoredRectangle) {
  RECT normal = NormalRect();
  int textBefore = TextWidth();
  ShowWindow(MainWindowHandle(), SW_MINIMIZE);
  Pump();

  ShowText("10:00.00");
  EXPECT_TRUE(IsIconic(MainWindowHandle()));
  RECT moved = NormalRect();
  EXPECT_EQ(moved.right, normal.right);
  EXPECT_LT(moved.left, normal.left);

  ShowWindow(MainWindowHandle(), SW_RESTORE);
  Pump();
  EXPECT_EQ(WindowRect(MainWindowHandle()).left, moved.left);
  EXPECT_GT(TextWidth(), textBefore);
}

}  // namespace
