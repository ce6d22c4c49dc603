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

// The largest time the fields take, 32767:59:59.999: the display's hours go
// as far as the leftmost field's arrows, and a countdown from it still fits
// the window.
constexpr uint32_t kLeftmostHigh = 32767;  // the leftmost unit's up-down limit
constexpr uint64_t kLargestFieldTime = (uint64_t{kLeftmostHigh} + 1) * 3600000 - 1;

// A field whose number takes the time beyond kLargestFieldTime (or a
// fraction beyond kLargestFraction), and the largest number it may hold with
// the fields left of it as they are; `field` is FieldCount when all fit.
struct FieldOverflow {
  int32_t field;
  uint64_t largest;
};
// The fields are added from the left: the first one that goes beyond is the
// one named.
FieldOverflow CheckTimeFields(const uint32_t numbers[FieldCount], const TimeFormat& format);

// What a field counts, for its label beside it and for messages: "h", "m",
// "s", and for the fraction "ds", "cs", "ms" or "1/N" for N units a second;
// the name is the same in words ("Hours", ..., "Hundredths", "1/24 seconds").
const char* TimeFieldUnit(int32_t field, const TimeFormat& format);
const char* TimeFieldName(int32_t field, const TimeFormat& format);

// The time value of the four typed numbers, every field counted whether shown
// or not. The fraction's milliseconds are rounded the opposite way of the
// format, so that it shows again as typed.
uint64_t TimeFromFieldNumbers(const uint32_t numbers[FieldCount], const TimeFormat& format);
