// The program on a screen of 144 DPI, driven from outside: the sizes laid
// down for 96 DPI come up one and a half times as large, and sizes from the
// settings file come up as saved.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>

#include "resources/resource.h"
#include "tests/support/driver.h"
#include "tests/support/prefix_dpi.h"
#include "tests/support/program_test.h"

namespace {

struct DisplayScaling : driver::ProgramTest {};

int ButtonHeight(HWND main) {
  HWND toolbar = GetDlgItem(main, IDC_TOOLBAR);
  return HIWORD(static_cast<DWORD>(SendMessageA(toolbar, TB_GETBUTTONSIZE, 0, 0)));
}

int Width(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }

}  // namespace

TEST_F(DisplayScaling, TheFirstRunAt144DpiIsOneAndAHalfTimesAsLargeAndSavedSo) {
  int height96 = 0;
  {
    driver::PrefixDpi dpi(96);
    ASSERT_TRUE(dpi.ok());
    StartWith("");
    height96 = ButtonHeight(tolva.main);
    ASSERT_TRUE(driver::Close(&tolva));
  }
  ASSERT_GT(height96, 0);

  driver::PrefixDpi dpi(144);
  ASSERT_TRUE(dpi.ok());
  StartWith("");
  driver::Settle(tolva.main);
  RECT r = driver::Rect(tolva.main);
  EXPECT_EQ(Width(r), 930);
  EXPECT_EQ(Height(r), 240);
  int height144 = ButtonHeight(tolva.main);
  EXPECT_GE(height144 * 10, height96 * 14) << height144 << " against " << height96 << " at 96 DPI";
  driver::Screenshot(driver::Join(dir, "first-run-144.bmp"));
  ASSERT_TRUE(driver::Close(&tolva));

  driver::IniFile ini = driver::ReadIni(Ini());
  EXPECT_EQ(ini["WindowPos"]["WNormal"], "930");
  EXPECT_EQ(ini["WindowPos"]["HNormal"], "240");
  // The place is scaled with its random part: 150 to 277 at 96 DPI.
  int x = std::stoi(ini["WindowPos"]["XNormal"]);
  EXPECT_GE(x, 225);
  EXPECT_LE(x, 416);
}

TEST_F(DisplayScaling, SizesFromTheSettingsFileAreNotScaledAgain) {
  driver::PrefixDpi dpi(144);
  ASSERT_TRUE(dpi.ok());
  StartWith("[WindowPos]\r\nXNormal=300\r\nYNormal=300\r\nWNormal=700\r\nHNormal=260\r\n");
  driver::Settle(tolva.main);
  RECT r = driver::Rect(tolva.main);
  EXPECT_EQ(Width(r), 700);
  EXPECT_EQ(Height(r), 260);
  ASSERT_TRUE(driver::Close(&tolva));
  driver::IniFile ini = driver::ReadIni(Ini());
  EXPECT_EQ(ini["WindowPos"]["WNormal"], "700");
}
