// Every in-process test ends the alarm's and help's workers as the program's
// exit does: a worker still closing a playing device while the process tears
// down crashed in the audio driver's detach, after the test itself had passed.
#include <gtest/gtest.h>

#include "app/alarm_worker.h"
#include "help/help.h"

namespace {

struct WorkersEnd : ::testing::Environment {
  void TearDown() override {
    EndAlarmWorker();
    EndHelpWorker();
  }
};

const auto* const registered = ::testing::AddGlobalTestEnvironment(new WorkersEnd);

}  // namespace
