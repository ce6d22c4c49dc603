// The alarm's plan of steps.
#include "engine/alarm_plan.h"

AlarmPlan PlanAlarm(uint32_t flags, AlarmRun run) {
  if (run == AlarmRun::Test) {
    flags &= ~(AlarmFlag::Close | AlarmFlag::Restart | AlarmFlag::RestartInStopwatch);
  }
  AlarmPlan plan{};
  auto add = [&plan](AlarmStep step) { plan.steps[plan.count++] = step; };
  if ((flags & AlarmFlag::Restart) != 0) {
    add(AlarmStep::Restart);
  } else if ((flags & AlarmFlag::RestartInStopwatch) != 0) {
    add(AlarmStep::CountUp);
  }
  if ((flags & AlarmFlag::AlarmFlash) != 0) {
    add((flags & AlarmFlag::Restart) != 0 ? AlarmStep::FlashOnce : AlarmStep::Flash);
  }
  if ((flags & AlarmFlag::ExecFile) != 0) {
    add(AlarmStep::Launch);
  }
  if ((flags & AlarmFlag::Sound) != 0) {
    add(AlarmStep::Beep);
  }
  if ((flags & AlarmFlag::PlayWave) != 0) {
    add(AlarmStep::PlayAudio);
  }
  if ((flags & AlarmFlag::Close) != 0) {
    add(AlarmStep::Close);
  }
  return plan;
}
