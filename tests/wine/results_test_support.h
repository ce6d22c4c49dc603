// What the results window's in-process tests share: a settings file of the
// test's own, the results window made anew, the engine and the time format
// at known values.
#pragma once
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>

#include "base/handles.h"
#include "base/settings.h"
#include "engine/engine.h"
#include "format/time_format.h"
#include "resources/resource.h"
#include "results/results.h"
#include "results/stopwatch_file_win.h"
#include "tests/support/driver.h"
#include "tests/wine/results_dialog_script.h"

inline LocalTime Moment(uint16_t year, uint16_t month, uint16_t day, uint16_t hour, uint16_t minute,
                        uint16_t second) {
  return {.wYear = year, .wMonth = month, .wDay = day, .wHour = hour, .wMinute = minute, .wSecond = second};
}

inline std::string Cell(int row, int column) {
  char buffer[128];
  return ResultCellText(row, column, buffer);
}

inline HWND List() { return GetDlgItem(resultsWindow, IDC_RESULTS_LIST); }

class ResultsTest : public testing::Test {
 protected:
  void SetUp() override { Prepare(""); }

  // `ini` is the settings file's text; the window reads "ColumnWidth" when
  // it is created.
  void Prepare(const std::string& ini) {
    static const bool controls = [] {
      INITCOMMONCONTROLSEX icc{sizeof icc, ICC_LISTVIEW_CLASSES | ICC_STANDARD_CLASSES};
      return InitCommonControlsEx(&icc) != 0;
    }();
    ASSERT_TRUE(controls);
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    dir = driver::FreshDirectory(std::string("results-") + test->test_suite_name() + "-" + test->name());
    std::string settings = driver::Join(dir, "tolvatimer.ini");
    ASSERT_TRUE(driver::WriteText(settings, ini));
    lstrcpynA(SettingsPath, settings.c_str(), MAX_PATH);
    SetProgramInstance(GetModuleHandleA(nullptr));
    if (resultsWindow != nullptr) {
      DestroyWindow(resultsWindow);
    }
    CreateResultsWindow();
    ASSERT_NE(resultsWindow, nullptr);
    engine = Engine{};
    engine.mode = ModeStopwatch;
    timeFormat = TimeFormat{1, 1, 1, 1, 10, 2, Down, ':', '.'};
    CurrentStopwatchFile[0] = '\0';
  }

  std::string Path(const char* name) const { return driver::Join(dir, name); }

  std::string dir;
};
