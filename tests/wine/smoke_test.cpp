// The in-process test program runs under Wine at all.
#include <windows.h>

#include <gtest/gtest.h>

TEST(WineSmoke, LoadsTheProgramsStringTable) {
  char title[32] = {};
  ASSERT_GT(LoadStringA(GetModuleHandleA(nullptr), 3, title, sizeof title), 0);
  EXPECT_STREQ(title, "Tolva Timer - Warning");
}
