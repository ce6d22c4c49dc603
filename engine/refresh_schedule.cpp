// When the running display next needs a refresh, and the refresh timer's
// timing for it.
#include "engine/refresh_schedule.h"

#include "format/time_format.h"

RefreshSchedule refreshSchedule{};

namespace {

uint64_t CeilDiv(uint64_t a, uint64_t b) {
  return (a + b - 1) / b;
}

// The shown units as steps of the magnitude: `perSpan` units in every span
// of `span` ms, each rounded by the mode. Whole seconds are one unit in
// 1000 ms, hundredths 100, minutes one in 60000, the raw milliseconds one
// in 1; frames do not divide the second evenly.
struct UnitSteps {
  uint64_t span;
  uint64_t perSpan;
  int32_t round;
};

UnitSteps StepsOf(const TimeFormat& format) {
  ShownUnits units = shownUnits(format);
  if (units.fraction) {
    return {1000, FractionUnits(format), format.round};
  }
  if (units.seconds) {
    return {1000, 1, format.round};
  }
  if (units.minutes) {
    return {60000, 1, format.round};
  }
  return {1, 1, Down};  // the raw count of milliseconds is never rounded
}

// The units FormatTime shows for a magnitude: every text stands for one
// count (the carry of a fraction rounded up to a whole second included),
// and the count never falls as the magnitude grows.
uint64_t UnitCount(const UnitSteps& steps, uint64_t magnitude) {
  uint64_t rest = magnitude % steps.span;
  return magnitude / steps.span * steps.perSpan + DivideRounded(steps.perSpan * rest, static_cast<uint32_t>(steps.span), steps.round);
}

// The smallest rest of a span (0..span-1) whose rounded units reach `units`,
// or `span` when none does: the inverse of DivideRounded for each mode.
uint64_t FirstRestReaching(const UnitSteps& steps, uint64_t units) {
  if (units == 0) {
    return 0;
  }
  uint64_t rest;
  switch (steps.round) {
    case Nearest:  // twice the remainder reaches the span
      rest = CeilDiv(steps.span * (2 * units - 1), 2 * steps.perSpan);
      break;
    case Up:  // any remainder at all
      rest = steps.span * (units - 1) / steps.perSpan + 1;
      break;
    default:
      rest = CeilDiv(steps.span * units, steps.perSpan);
      break;
  }
  return rest < steps.span ? rest : steps.span;
}

// The smallest magnitude whose count is `count` or more.
uint64_t FirstMagnitudeOf(const UnitSteps& steps, uint64_t count) {
  uint64_t spans = count / steps.perSpan;
  uint64_t units = count % steps.perSpan;
  if (units == 0) {
    // Rounding may reach a whole span already in the span before.
    uint64_t rest = FirstRestReaching(steps, steps.perSpan);
    return spans > 0 && rest < steps.span ? (spans - 1) * steps.span + rest : spans * steps.span;
  }
  uint64_t rest = FirstRestReaching(steps, units);
  return rest < steps.span ? spans * steps.span + rest : (spans + 1) * steps.span;
}

}  // namespace

uint64_t MsToTextChange(int64_t value, int direction) {
  const UnitSteps steps = StepsOf(timeFormat);
  const bool negative = value < 0;
  const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  if (value == 0 && direction < 0) {
    return 1;  // the minus sign comes at -1
  }
  const uint64_t count = UnitCount(steps, magnitude);
  if (negative == (direction < 0)) {  // the magnitude grows
    return FirstMagnitudeOf(steps, count + 1) - magnitude;
  }
  // The magnitude falls: the text changes once it is below the first
  // magnitude of its count, or, when it reads as zero all the way down,
  // where the sign changes: a minus sign goes at zero, one comes at -1.
  uint64_t first = FirstMagnitudeOf(steps, count);
  if (first > 0) {
    return magnitude - first + 1;
  }
  return negative ? magnitude : magnitude + 1;
}

uint64_t MsToClockTextChange(const LocalTime& now) {
  uint32_t ms = now.wMilliseconds < 1000 ? now.wMilliseconds : 999;
  return 1000 - ms + 1;
}

uint64_t NextWake(uint64_t change, uint64_t lastWake, uint32_t period, uint32_t lead) {
  uint64_t earliest = lastWake + period;
  if (change >= earliest + lead) {
    return change - lead;
  }
  return change > earliest ? change : earliest;
}

uint64_t ShownMoment(uint64_t now) {
  uint64_t change = refreshSchedule.change;
  return change > now && change - now <= kWakeLead ? change : now;
}

void NoteRefreshWake(uint64_t now) {
  RefreshSchedule& s = refreshSchedule;
  if (now < s.due || s.period == 0) {
    return;  // not the timer's own wake: nothing moves on
  }
  uint64_t missed = (now - s.due) / s.period;
  s.lastWake = s.due + missed * s.period;
  s.due = s.lastWake + s.period;
  if (now - s.lastWake > kWakeLateness) {
    // Came late (a busy thread, or a platform whose timer restarts from
    // its late wake rather than keeping its phase): the next fire is not
    // known, so the timer is armed anew rather than trusted to drift.
    s.due = 0;
  }
}

uint32_t RetimeRefresh(uint64_t now, uint64_t wake) {
  RefreshSchedule& s = refreshSchedule;
  if (wake == s.due) {
    return 0;
  }
  uint64_t wait = wake > now ? wake - now : 0;
  if (wait < kShortestTimerPeriod) {
    wait = kShortestTimerPeriod;
  } else if (wait > 0x7FFFFFFF) {
    wait = 0x7FFFFFFF;  // the longest period a timer takes; it wakes and looks again
  }
  s.period = static_cast<uint32_t>(wait);
  s.due = now + wait;
  return s.period;
}

void StartRefreshSchedule(uint64_t now, uint32_t period) {
  refreshSchedule.lastWake = now;
  refreshSchedule.period = period < kShortestTimerPeriod ? kShortestTimerPeriod : period;
  refreshSchedule.due = now + refreshSchedule.period;
}
