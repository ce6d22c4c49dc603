// The time format and the formatter: a time value in milliseconds becomes the
// short text of the digits display and of the results list. Portable.
#pragma once
#include <cstdint>

#include "base/time_base.h"

enum RoundMode : int32_t {
  Down = 0,
  Nearest = 1,
  Up = 2,
};

struct TimeFormat {
  int32_t hours;          // yes/no; honoured only together with Minutes
  int32_t minutes;        // yes/no
  int32_t seconds;        // yes/no
  int32_t decimals;       // yes/no: a fractional part follows the seconds
  uint32_t decimalsAre;   // fractional units in a second: 10, 100, 1000, 24, 25, 60
  uint32_t leftmostZeros; // minimum digits of the leftmost value
  int32_t round;          // RoundMode; any other value acts as Down
  char timeSeparator;     // before minutes and seconds
  char decimalSeparator;  // before the fraction
};

// The broken-down value left by the last FormatTime call; only the fields of
// shown units are written, the leftmost shown unit holds the whole amount.
// Magnitudes only: the sign of a negative value is not kept.
struct TimeFields {
  uint32_t fraction;
  uint64_t seconds;
  uint64_t minutes;
  uint64_t hours;
};

extern TimeFormat timeFormat;  // owned by format/time_format.cpp
extern TimeFields timeFields;  // owned by format/time_format.cpp

// The longest text FormatTime returns.
constexpr int kMaxTimeText = 20;

// Formats `value` (read as signed) by timeFormat; at most kMaxTimeText
// characters. The text lives until the next call.
const char* FormatTime(int64_t value);

// value / divisor rounded by `mode`: Nearest adds one when twice the
// remainder reaches the divisor, Up when there is any remainder, every other
// mode adds nothing. A zero divisor acts as 1. Inline because the formatter
// calls it with constant divisors on every refresh.
inline uint64_t DivideRounded(uint64_t value, uint32_t divisor, int32_t mode) {
  if (divisor == 0) {
    divisor = 1;
  }
  uint64_t q = value / divisor;
  uint64_t r = value % divisor;
  if ((mode == Nearest && 2 * r >= divisor) || (mode == Up && r != 0)) {
    ++q;
  }
  return q;
}

// The units the formatter really shows for a format. Settings files can hold
// sets the dialog cannot produce; they read as:
//   hours without minutes      hours are ignored;
//   decimals alone             whole seconds and the fraction;
//   decimals with minutes but  the fraction is dropped (the rightmost unit
//   without seconds            is the minute);
//   no minutes, no seconds     the raw count of milliseconds.
struct ShownUnits {
  bool hours;
  bool minutes;
  bool seconds;
  bool fraction;
};
ShownUnits shownUnits(const TimeFormat& format);

// The fraction's divisor as the formatter uses it: DecimalsAre held within
// 1..1000 (0 would divide by zero and acts as 1, a fraction of whole seconds
// that always prints "0"; above 1000 the three digits have no room).
uint32_t FractionUnits(const TimeFormat& format);

// The locale query behind LoadLocaleSeparators, as GetLocaleInfoA behaves:
// copies the item with its terminating null into `out` of `size` bytes and
// returns the bytes written, or 0 when the query failed or did not fit.
enum LocaleItem : int32_t {
  LocaleTimeSeparator = 0,
  LocaleDecimalSeparator = 1,
};
using LocaleQuery = int (*)(int32_t item, char* out, int32_t size);

// Sets timeFormat's separators from `query`: each is taken only when it is
// exactly one of ':', ',' and '.', else ':' for time and '.' for decimals.
void LoadSeparatorsWith(LocaleQuery query);

// The clock text used when the locale's own text cannot be had: 24-hour
// "HH:MM:SS" with `separator`. `out` holds at least 21 bytes.
void FormatClockFallback(const LocalTime& time, char separator, char* out);

// A number field of a dialog: the leading decimal digits of `text` (after
// spaces), 0 when there are none, held within low..high. Digits beyond the
// 32-bit range read as the largest value, so a long number holds at `high`.
uint32_t ReadFieldNumber(const char* text, uint32_t low, uint32_t high);
