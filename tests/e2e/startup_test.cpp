// The program's first moments, driven from outside: the results window and
// the tooltip over the digits are made once the main window has painted,
// and must still start as they did when they were made before it.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>

#include "resources/resource.h"
#include "tests/support/driver.h"
#include "tests/support/program_test.h"

namespace {

struct Startup : driver::ProgramTest {};

// Names the timer "Heat 1" through the title dialog (command 40022): with
// no name the tip over the digits has no text and never shows.
void NameTheTimer(const driver::Tolva& tolva) {
  driver::Command(tolva.main, CMD_TITLE);
  HWND dialog = driver::FindWindowOf("#32770", tolva.process.dwProcessId, 5000);
  ASSERT_NE(dialog, nullptr);
  SendMessageA(GetDlgItem(dialog, IDC_TITLE_CUSTOM), BM_CLICK, 0, 0);
  SendMessageA(GetDlgItem(dialog, IDC_TITLE_TEXT), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("Heat 1"));
  driver::PressDialogButton(dialog, IDOK);
  ASSERT_TRUE(driver::WaitFor([&] { return driver::Title(tolva.main) == "Heat 1 - Tolva Timer"; }));
}

}  // namespace

TEST_F(Startup, ResultsWindowStartsEmptyWithTheExportOffAndItsTitle) {
  const struct {
    const char* settings;
    bool shown;
  } cases[] = {
      {"", false},
      {"[ResultsWindowPos]\r\nShow=1\r\n", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.settings);
    StartWith(c.settings);
    HWND results = driver::FindWindowOf("qolt_results", tolva.process.dwProcessId, 5000, false);
    ASSERT_NE(results, nullptr);
    EXPECT_TRUE(driver::WaitFor([&] { return (IsWindowVisible(results) != 0) == c.shown; }));
    EXPECT_EQ(SendMessageA(GetDlgItem(results, IDC_RESULTS_LIST), LVM_GETITEMCOUNT, 0, 0), 0);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(results, IDC_RESULTS_COPY)));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(results, IDC_RESULTS_SAVE_TEXT)));
    EXPECT_EQ(driver::Title(results), driver::Title(tolva.main) + " / Results");
    ASSERT_TRUE(driver::Close(&tolva));
  }
}

TEST_F(Startup, TheDigitsTipShowsOverTheCompactWindowOnly) {
  driver::InputLock input;
  const struct {
    int compact;
    bool tip;
  } cases[] = {{1, true}, {0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.compact);
    driver::MoveMouse(5, 1000);  // away from where the window opens
    StartWith("[WindowPos]\r\nXNormal=300\r\nYNormal=300\r\nXCompact=300\r\nYCompact=300\r\nCompact=" +
              std::to_string(c.compact) + "\r\n");
    NameTheTimer(tolva);
    HWND digits = driver::FindChild(tolva.main, "qolt_ib");
    ASSERT_NE(digits, nullptr);
    RECT r = driver::Rect(digits);
    int x = (r.left + r.right) / 2;
    int y = (r.top + r.bottom) / 2;
    driver::MoveMouse(x, y);
    driver::MoveMouse(x + 1, y);  // the first move into another process's window may only enter it
    HWND tip = driver::FindWindowOf(TOOLTIPS_CLASSA, tolva.process.dwProcessId, c.tip ? 5000 : 2000);
    EXPECT_EQ(tip != nullptr, c.tip);
    if (tip != nullptr) {
      EXPECT_EQ(driver::Title(tip), "Heat 1");
    }
    ASSERT_TRUE(driver::Close(&tolva));
  }
}

// A settings file whose window keys are junk still opens a window the user
// sees: the first run's size, on the screen; the results window likewise.
TEST_F(Startup, JunkWindowKeysStillOpenWindowsOnTheScreen) {
  StartWith("[WindowPos]\r\nXNormal=99999999999\r\nYNormal=text\r\nWNormal=0\r\nHNormal=-160\r\n"
            "[ResultsWindowPos]\r\nShow=1\r\nX=-99999999999\r\nY=5000\r\nW=-1\r\nH=99999999999\r\n");
  RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  RECT main = driver::Rect(tolva.main);
  EXPECT_EQ(main.right - main.left, 620);
  EXPECT_EQ(main.bottom - main.top, 160);
  RECT common;
  EXPECT_TRUE(IntersectRect(&common, &main, &screen));
  HWND results = driver::FindWindowOf("qolt_results", tolva.process.dwProcessId, 5000, false);
  ASSERT_NE(results, nullptr);
  ASSERT_TRUE(driver::WaitFor([&] { return IsWindowVisible(results) != 0; }));
  RECT r = driver::Rect(results);
  EXPECT_EQ(r.right - r.left, 700);
  EXPECT_EQ(r.bottom - r.top, 250);
  EXPECT_GE(r.left, 10);
  EXPECT_LE(r.left, 137);
  EXPECT_GE(r.top, 10);
  EXPECT_LE(r.top, 137);
  ASSERT_TRUE(driver::Close(&tolva));
}
