// The alarm's plan: which steps the settings' flags give, in which order.
#include "engine/alarm_plan.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Steps(const AlarmPlan& plan) {
  static const char* names[] = {"Restart", "CountUp", "Flash", "FlashOnce", "Launch", "Beep", "PlayAudio", "Close"};
  std::string text;
  for (int i = 0; i < plan.count; ++i) {
    text += (i > 0 ? " " : "") + std::string(names[static_cast<int>(plan.steps[i])]);
  }
  return text;
}

constexpr uint32_t kEvery = 0xFF;

TEST(AlarmPlan, StepsFollowTheFlagsInTheirFixedOrder) {
  const struct {
    uint32_t flags;
    AlarmRun run;
    const char* steps;
  } cases[] = {
      {0, AlarmRun::Expiry, ""},
      {AlarmFlag::AlarmFlash, AlarmRun::Expiry, "Flash"},
      {kEvery, AlarmRun::Expiry, "Restart FlashOnce Launch Beep PlayAudio Close"},
      {AlarmFlag::Restart | AlarmFlag::AlarmFlash, AlarmRun::Expiry, "Restart FlashOnce"},
      {kEvery & ~AlarmFlag::Restart, AlarmRun::Expiry, "CountUp Flash Launch Beep PlayAudio Close"},
      {AlarmFlag::Close | AlarmFlag::PlayWave, AlarmRun::Expiry, "PlayAudio Close"},
      {AlarmFlag::Restart | AlarmFlag::RestartInStopwatch, AlarmRun::Expiry, "Restart"},
      {AlarmFlag::PortSignal, AlarmRun::Expiry, ""},
      // A Test never restarts, counts up or closes the program.
      {kEvery, AlarmRun::Test, "Flash Launch Beep PlayAudio"},
      {AlarmFlag::Close | AlarmFlag::Restart | AlarmFlag::RestartInStopwatch, AlarmRun::Test, ""},
      {AlarmFlag::Sound | AlarmFlag::ExecFile, AlarmRun::Test, "Launch Beep"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Steps(PlanAlarm(c.flags, c.run)), c.steps)
        << "flags 0x" << std::hex << c.flags << (c.run == AlarmRun::Test ? ", test" : ", expiry");
  }
}

}  // namespace
