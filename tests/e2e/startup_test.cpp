// The program's first moments, driven from outside: the results window is
// made once the main window has painted, and must still start as the
// start-up reset leaves it, whether the settings show it or not.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>

#include "resources/resource.h"
#include "tests/support/driver.h"
#include "tests/support/program_test.h"

namespace {

struct Startup : driver::ProgramTest {};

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
