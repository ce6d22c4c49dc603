// What a damaged settings file gives at start: a main window created in this
// process from a file with one junk key must still be one a user can see,
// and a mode the program does not have reads as the stopwatch.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app/main_window.h"
#include "app/window_modes.h"
#include "base/handles.h"
#include "base/settings.h"
#include "engine/engine.h"
#include "tests/support/driver.h"

namespace {

struct StartFromFile : ::testing::Test {
  std::string path;
  void SetUp() override {
    SetProgramInstance(GetModuleHandleA(nullptr));
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    path = driver::Join(driver::FreshDirectory(std::string("start-") + test->name()), "tolvatimer.ini");
    lstrcpynA(SettingsPath, path.c_str(), MAX_PATH);
  }
  // Creates the main window from `ini` and shows it in its mode, as start-up
  // does.
  void Start(const std::string& ini) {
    ASSERT_TRUE(driver::WriteText(path, ini));
    ASSERT_TRUE(CreateMainWindow());
    SetCompactMode(Compact, true);
    ShowWindow(MainWindowHandle(), SW_SHOWNOACTIVATE);
  }
  void TearDown() override {
    if (MainWindowHandle() != nullptr) {
      DestroyWindow(MainWindowHandle());
      SetMainWindowHandle(nullptr);
    }
  }
};

bool OnTheScreen(const RECT& r) {
  RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  RECT common;
  return IntersectRect(&common, &r, &screen) != 0;
}

}  // namespace

TEST_F(StartFromFile, AJunkWindowPosKeyStillGivesAWindowThatCanBeSeen) {
  const struct {
    const char* key;
    const char* junk;
    int compact;
    bool firstRunPlace;  // else the valid place 300, 200 stays
    int width, height;   // the valid size is 500 by 140, compact 200 by 40
  } cases[] = {
      {"XNormal", "99999999999", 0, true, 500, 140},
      {"XNormal", "-5000", 0, true, 500, 140},
      {"YNormal", "-99999999999", 0, true, 500, 140},
      {"YNormal", "3000", 0, true, 500, 140},
      {"WNormal", "0", 0, false, 620, 140},
      {"WNormal", "-620", 0, false, 620, 140},
      {"WNormal", "wide", 0, false, 620, 140},
      {"WNormal", "99999999999", 0, false, 620, 140},
      {"WNormal", "100", 0, false, 620, 140},  // narrower than the toolbar needs
      {"HNormal", "0", 0, false, 500, 160},
      {"HNormal", "-99999999999", 0, false, 500, 160},
      {"HNormal", "60", 0, false, 500, 160},
      {"XCompact", "99999999999", 1, true, 200, 40},
      {"YCompact", "-3000", 1, true, 200, 40},
      {"WCompact", "0", 1, false, 156, 40},
      {"WCompact", "99", 1, false, 156, 40},   // the compact minimum is 100 by 5
      {"WCompact", "99999999999", 1, false, 156, 40},
      {"HCompact", "-1", 1, false, 200, 28},
      {"HCompact", "4", 1, false, 200, 28},
      {"HCompact", "tall", 1, false, 200, 28},
  };
  const char* const valid[8][2] = {{"XNormal", "300"},  {"YNormal", "200"},  {"WNormal", "500"},  {"HNormal", "140"},
                                   {"XCompact", "300"}, {"YCompact", "200"}, {"WCompact", "200"}, {"HCompact", "40"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + "=" + c.junk);
    std::string ini = "[WindowPos]\r\nCompact=" + std::to_string(c.compact) + "\r\n";
    for (const auto& key : valid) {
      ini += std::string(key[0]) + "=" + (std::strcmp(key[0], c.key) == 0 ? c.junk : key[1]) + "\r\n";
    }
    ASSERT_NO_FATAL_FAILURE(Start(ini));
    RECT r;
    GetWindowRect(MainWindowHandle(), &r);
    EXPECT_EQ(r.right - r.left, c.width);
    EXPECT_EQ(r.bottom - r.top, c.height);
    if (c.firstRunPlace) {
      // The first run's random place: 150 to 277 and 300 to 427 for the
      // normal window, 360 to 487 and 350 to 477 for the compact one.
      EXPECT_GE(r.left, c.compact ? 360 : 150);
      EXPECT_LE(r.left, c.compact ? 487 : 277);
      EXPECT_GE(r.top, c.compact ? 350 : 300);
      EXPECT_LE(r.top, c.compact ? 477 : 427);
    } else {
      EXPECT_EQ(r.left, 300);
      EXPECT_EQ(r.top, 200);
    }
    EXPECT_TRUE(OnTheScreen(r));
    DestroyWindow(MainWindowHandle());
    SetMainWindowHandle(nullptr);
  }
}

TEST_F(StartFromFile, AModeTheProgramDoesNotHaveReadsAsTheStopwatch) {
  const struct {
    const char* text;
    int32_t mode;
  } cases[] = {{"0", ModeStopwatch}, {"1", ModeCountdown}, {"2", ModeCountUp}, {"3", ModeClock},
               {"4", ModeStopwatch}, {"-1", ModeStopwatch}, {"99999999999", ModeStopwatch}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    ASSERT_NO_FATAL_FAILURE(Start(std::string("[General]\r\nMode=") + c.text + "\r\n"));
    EXPECT_EQ(engine.mode, c.mode);
    DestroyWindow(MainWindowHandle());
    SetMainWindowHandle(nullptr);
  }
}
