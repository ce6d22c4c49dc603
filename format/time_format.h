// The time format and the formatter: a time value in milliseconds becomes the
// short text of the digits display and of the results list. Portable.
#pragma once
#include <cstdint>

#include "engine/time_base.h"

enum RoundMode : int32_t {
  Down = 0,
  Nearest = 1,
  Up = 2,
};

struct TimeFormat {
  int32_t Hours;          // yes/no; honoured only together with Minutes
  int32_t Minutes;        // yes/no
  int32_t Seconds;        // yes/no
  int32_t Decimals;       // yes/no: a fractional part follows the seconds
  uint32_t DecimalsAre;   // fractional units in a second: 10, 100, 1000, 24, 25, 60
  uint32_t LeftmostZeros; // minimum digits of the leftmost value
  int32_t Round;          // RoundMode; any other value acts as Down
  char timeSeparator;     // before minutes and seconds
  char decimalSeparator;  // before the fraction
};

// The broken-down value left by the last formatTime call; only the fields of
// shown units are written, the leftmost shown unit holds the whole amount.
struct TimeFields {
  uint32_t fraction;
  uint64_t seconds;
  uint64_t minutes;
  uint64_t hours;
};

extern TimeFormat timeFormat;  // owned by format/time_format.cpp
extern TimeFields timeFields;  // owned by format/time_format.cpp

// Formats `value` (read as signed) by timeFormat; at most 20 characters. The
// text lives until the next call.
const char* formatTime(int64_t value);

// value / divisor rounded by `mode`.
uint64_t divideRounded(uint64_t value, uint32_t divisor, int32_t mode);
