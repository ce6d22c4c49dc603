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

TEST_F(DisplayScaling, TheFirstRunAt144DpiIsOneAndAHalfTimesAsLargeAndSavedSizesStayAsSaved) {
  const struct {
    DWORD dpi;
    const char* settings;
    int width, height;  // of the window, as shown and as saved at exit
    int resultsWidth, resultsHeight, numberColumn;  // the results window's first run
  } cases[] = {
      {96, "", 620, 160, 700, 250, 25},
      {144, "", 930, 240, 1050, 375, 38},
      {144, "[WindowPos]\r\nXNormal=300\r\nYNormal=300\r\nWNormal=700\r\nHNormal=260\r\n", 700, 260, 1050, 375,
       38},
  };
  int buttonHeights[3] = {};
  int firstRunX144 = 0;
  for (int i = 0; i < 3; ++i) {
    const auto& c = cases[i];
    SCOPED_TRACE(testing::Message() << c.dpi << " DPI, settings \"" << c.settings << "\"");
    driver::PrefixDpi dpi(c.dpi);
    ASSERT_TRUE(dpi.ok());
    StartWith(c.settings);
    driver::Settle(tolva.main);
    RECT r = driver::Rect(tolva.main);
    EXPECT_EQ(Width(r), c.width);
    EXPECT_EQ(Height(r), c.height);
    buttonHeights[i] = ButtonHeight(tolva.main);
    HWND results = driver::FindWindowOf("qolt_results", tolva.process.dwProcessId, 5000, false);
    ASSERT_NE(results, nullptr);
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    GetWindowPlacement(results, &placement);  // hidden, at its first-run rectangle
    EXPECT_EQ(Width(placement.rcNormalPosition), c.resultsWidth);
    EXPECT_EQ(Height(placement.rcNormalPosition), c.resultsHeight);
    EXPECT_EQ(SendMessageA(GetDlgItem(results, IDC_RESULTS_LIST), LVM_GETCOLUMNWIDTH, 0, 0), c.numberColumn);
    driver::Screenshot(driver::Join(dir, "scaling-" + std::to_string(i) + ".bmp"));
    ASSERT_TRUE(driver::Close(&tolva));
    driver::IniFile ini = driver::ReadIni(Ini());
    EXPECT_EQ(ini["WindowPos"]["WNormal"], std::to_string(c.width));
    EXPECT_EQ(ini["WindowPos"]["HNormal"], std::to_string(c.height));
    if (i == 1) {
      firstRunX144 = std::stoi(ini["WindowPos"]["XNormal"]);
    }
  }
  EXPECT_GE(buttonHeights[1] * 10, buttonHeights[0] * 14)
      << buttonHeights[1] << " against " << buttonHeights[0] << " at 96 DPI";
  // The first-run place is scaled with its random part: 150 to 277 at 96 DPI.
  EXPECT_GE(firstRunX144, 225);
  EXPECT_LE(firstRunX144, 416);
}
