// The arithmetic of a time entered in four fields.
#include "format/custom_time_fields.h"

#include <cstdio>

namespace {

constexpr uint64_t kFieldMs[FieldFraction] = {3600000, 60000, 1000};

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
  layout.high[FieldFraction] = FractionUnits(format) - 1;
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

namespace {

// The milliseconds of a typed fraction: rounded the opposite way of the
// format, so that it shows again as typed.
uint64_t FractionMs(uint32_t fraction, const TimeFormat& format) {
  const uint32_t held = fraction < kLargestFraction ? fraction : kLargestFraction;
  return DivideRounded(held * 1000u, FractionUnits(format), OppositeRound(format.round));
}

}  // namespace

uint64_t TimeFromFieldNumbers(const uint32_t numbers[FieldCount], const TimeFormat& format) {
  const uint64_t whole =
      ((uint64_t{numbers[FieldHours]} * 60 + numbers[FieldMinutes]) * 60 + numbers[FieldSeconds]) * 1000;
  return whole + FractionMs(numbers[FieldFraction], format);
}

FieldOverflow CheckTimeFields(const uint32_t numbers[FieldCount], const TimeFormat& format) {
  uint64_t total = 0;  // below 2^32 hours' worth: no overflow
  for (int32_t i = 0; i < FieldFraction; ++i) {
    const uint64_t added = numbers[i] * kFieldMs[i];
    if (total + added > kLargestFieldTime) {
      return {i, (kLargestFieldTime - total) / kFieldMs[i]};
    }
    total += added;
  }
  const uint64_t room = kLargestFieldTime - total;
  const uint32_t typed = numbers[FieldFraction];
  if (typed <= kLargestFraction && FractionMs(typed, format) <= room) {
    return {FieldCount, 0};
  }
  // The largest fraction within the room, from an estimate that may be one
  // or two above it after the rounding.
  uint64_t largest = room * FractionUnits(format) / 1000 + 1;
  largest = largest < kLargestFraction ? largest : kLargestFraction;
  while (largest > 0 && FractionMs(static_cast<uint32_t>(largest), format) > room) {
    --largest;
  }
  return {FieldFraction, largest};
}

const char* TimeFieldUnit(int32_t field, const TimeFormat& format) {
  static const char* const kWhole[FieldFraction] = {"h", "m", "s"};
  if (field < FieldFraction) {
    return kWhole[field];
  }
  switch (FractionUnits(format)) {
    case 10:
      return "ds";
    case 100:
      return "cs";
    case 1000:
      return "ms";
    default: {
      static char text[16];
      std::snprintf(text, sizeof text, "1/%u", static_cast<unsigned>(FractionUnits(format)));
      return text;
    }
  }
}

const char* TimeFieldName(int32_t field, const TimeFormat& format) {
  static const char* const kWhole[FieldFraction] = {"Hours", "Minutes", "Seconds"};
  if (field < FieldFraction) {
    return kWhole[field];
  }
  switch (FractionUnits(format)) {
    case 10:
      return "Tenths";
    case 100:
      return "Hundredths";
    case 1000:
      return "Milliseconds";
    default: {
      static char text[32];
      std::snprintf(text, sizeof text, "1/%u seconds", static_cast<unsigned>(FractionUnits(format)));
      return text;
    }
  }
}
