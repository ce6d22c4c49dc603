// The arithmetic of a time entered in four fields.
#include "format/custom_time_fields.h"

namespace {

constexpr uint32_t kLeftmostHigh = 32767;  // the leftmost unit's up-down limit

int32_t OppositeRound(int32_t round) {
  switch (round) {
    case Down:
      return Up;
    case Up:
      return Down;
    default:
      return Nearest;
  }
}

}  // namespace

TimeFieldLayout LayoutTimeFields(const TimeFormat& format) {
  const ShownUnits units = shownUnits(format);
  TimeFieldLayout layout{};
  layout.shown[FieldHours] = units.hours;
  layout.shown[FieldMinutes] = units.minutes;
  layout.shown[FieldSeconds] = units.seconds;
  layout.shown[FieldFraction] = units.fraction;
  layout.high[FieldHours] = kLeftmostHigh;
  layout.high[FieldMinutes] = units.hours ? 59 : kLeftmostHigh;
  layout.high[FieldSeconds] = units.minutes ? 59 : kLeftmostHigh;
  layout.high[FieldFraction] = fractionUnits(format) - 1;
  return layout;
}

void TimeFieldNumbers(int64_t value, uint32_t numbers[FieldCount]) {
  FormatTime(value);  // only for the breakdown it leaves in timeFields
  const TimeFieldLayout layout = LayoutTimeFields(timeFormat);
  const uint64_t parts[FieldCount] = {timeFields.hours, timeFields.minutes, timeFields.seconds, timeFields.fraction};
  for (int i = 0; i < FieldCount; ++i) {
    if (layout.shown[i]) {
      numbers[i] = static_cast<uint32_t>(parts[i]);  // the low 32 bits of a leftmost unit
    }
  }
}

uint64_t TimeFromFieldNumbers(const uint32_t numbers[FieldCount], const TimeFormat& format) {
  const uint32_t fraction = numbers[FieldFraction] < kLargestFraction ? numbers[FieldFraction] : kLargestFraction;
  const uint64_t fractionMs = DivideRounded(fraction * 1000u, fractionUnits(format), OppositeRound(format.round));
  const uint64_t whole =
      ((uint64_t{numbers[FieldHours]} * 60 + numbers[FieldMinutes]) * 60 + numbers[FieldSeconds]) * 1000;
  return whole + fractionMs;
}
