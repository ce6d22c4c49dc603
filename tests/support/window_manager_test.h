// A test of the real program under the harness's window manager.
#pragma once
#include <gtest/gtest.h>

#include "tests/support/program_test.h"
#include "tests/support/window_manager.h"

namespace driver {

// Fails at once, saying how to run it, when the harness started no window
// manager.
struct WindowManagerTest : ProgramTest {
  void SetUp() override {
    ProgramTest::SetUp();
    ASSERT_TRUE(UnderWindowManager()) << "needs a window manager: run it as "
                                         "TOLVA_WM=openbox tools/harness.sh run ctest -L wm (make test-wine does)";
  }
};

}  // namespace driver
