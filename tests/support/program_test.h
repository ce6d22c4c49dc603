// A test of the real program: a fresh directory named after the test, the
// program started there on a settings file of the test's, and ended when the
// test ends, whatever happened.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "tests/support/driver.h"

namespace driver {

struct ProgramTest : ::testing::Test {
  Tolva tolva;
  std::string dir;

  void SetUp() override { dir = FreshDirectory(::testing::UnitTest::GetInstance()->current_test_info()->name()); }
  void TearDown() override { Kill(&tolva); }

  std::string Ini() const { return Join(dir, "tolvatimer.ini"); }
  // Writes `settings` as the settings file and starts the program on it.
  void StartWith(const std::string& settings) {
    ASSERT_TRUE(WriteText(Ini(), settings));
    ASSERT_TRUE(Start(&tolva, dir));
  }
};

}  // namespace driver
