// The arithmetic of a time entered in four fields (hours, minutes, seconds
// and a fraction) that follow the time format. Portable.
#pragma once
#include <cstdint>

#include "format/time_format.h"

enum TimeFieldIndex : int32_t {
  FieldHours = 0,
  FieldMinutes = 1,
  FieldSeconds = 2,
  FieldFraction = 3,
  FieldCount = 4,
};

// Which fields a format lets the user edit, and how far each up-down goes.
// The leftmost shown unit may exceed its usual limit.
struct TimeFieldLayout {
  bool shown[FieldCount];
  uint32_t high[FieldCount];
};
TimeFieldLayout LayoutTimeFields(const TimeFormat& format);

// The numbers the shown fields get for `value` under the current timeFormat:
// exactly what the display shows, with its rounding and carry, the sign
// dropped. Entries of fields not shown are left as they are.
void TimeFieldNumbers(int64_t value, uint32_t numbers[FieldCount]);

// The largest fraction whose thousandfold still fits 32 bits; a larger
// typed fraction is held here instead of wrapping.
constexpr uint32_t kLargestFraction = UINT32_MAX / 1000;

// The time value of the four typed numbers, every field counted whether shown
// or not. The fraction's milliseconds are rounded the opposite way of the
// format, so that it shows again as typed.
uint64_t TimeFromFieldNumbers(const uint32_t numbers[FieldCount], const TimeFormat& format);
