// Time values, ticks and event stamps: the arithmetic every other part of the
// program measures with. Portable: no <windows.h>.
#pragma once
#include <cstdint>

// A time value is an unsigned 64-bit count of milliseconds; engine arithmetic
// wraps modulo 2^64 and the formatter reads it as signed, so a countdown that
// ran past zero shows a minus sign.
using TimeValue = uint64_t;

// The local wall-clock time, laid out field for field like SYSTEMTIME so the
// Win32 side can read GetLocalTime straight into it.
struct LocalTime {
  uint16_t wYear;
  uint16_t wMonth;
  uint16_t wDayOfWeek;
  uint16_t wDay;
  uint16_t wHour;
  uint16_t wMinute;
  uint16_t wSecond;
  uint16_t wMilliseconds;
};

// The moment of an engine command: a tick of the program's one 64-bit
// millisecond clock and the local time read when the stamp was built.
struct EventStamp {
  uint64_t tick;
  LocalTime localTime;
};

enum EngineMode : int32_t {
  ModeStopwatch = 0,
  ModeCountdown = 1,
  ModeCountUp = 2,  // a countdown ran out and now counts up from zero
  ModeClock = 3,
};

// Every tick the program uses comes from one monotonic 64-bit millisecond
// clock. Message and input-event times are only 32 bits wide; ExtendTick
// places such a time on the 64-bit clock next to a reading `reference` of it,
// assuming the two lie within 2^31 ms of each other (either side). Measured
// intervals therefore survive the 32-bit counter wrapping after 49.7 days.
uint64_t ExtendTick(uint32_t tick32, uint64_t reference);

// Whole display units in `ms`: DecimalsAre units a second, the remainder
// rounded by `round` (0 down, 1 nearest, 2 up; anything else down).
uint64_t ToDisplayUnits(uint64_t ms, uint32_t decimalsAre, int32_t round);

// Milliseconds since midnight of a local time.
uint64_t ClockTimeOfDay(const LocalTime& t);

// The shown value of a running or stopped engine at `now`.
uint64_t ShownValue(uint64_t engineTime, bool running, int32_t mode, uint64_t now);
