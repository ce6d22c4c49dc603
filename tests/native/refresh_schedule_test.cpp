// The moment the shown text next changes, checked against the formatter
// itself: for formats, rounding modes, values and both directions, the text
// stays the same until the computed moment and changes exactly then.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "engine/refresh_schedule.h"
#include "format/time_format.h"

namespace {

struct Shape {
  const char* name;
  int32_t hours, minutes, seconds, decimals;
  bool inMinutes;  // the rightmost unit is the minute
};

const Shape kShapes[] = {
    {"h:mm:ss.f", 1, 1, 1, 1, false}, {"h:mm:ss", 1, 1, 1, 0, false}, {"h:mm", 1, 1, 0, 0, true},
    {"m:ss.f", 0, 1, 1, 1, false},    {"s.f", 0, 0, 1, 1, false},     {"s", 0, 0, 1, 0, false},
    {"raw ms", 0, 0, 0, 0, false},    {"m, decimals, no seconds", 0, 1, 0, 1, true},
};

const uint32_t kDecimalsAre[] = {10, 100, 1000, 24, 25, 60, 7, 0};
const int32_t kRounds[] = {Down, Nearest, Up, 5};

// Values around the places where texts change: whole seconds and minutes,
// halves, zero and below it.
const int64_t kValues[] = {0,    1,     499,    500,   501,    999,   1000,  1001, 1234, 59999,
                           60000, 60001, 89999, -1,    -499,   -500,  -999,  -1000, -1001, -61234,
                           3599999, 3723456, 86399999};
// Fewer where each case scans up to a minute of values.
const int64_t kMinuteValues[] = {0, 29999, 30000, 59999, 60000, -1, -30000, -60001, 3723456};

std::string TextOf(int64_t value) {
  return FormatTime(value);
}

TEST(RefreshSchedule, TheTextChangesExactlyWhenComputed) {
  for (const Shape& shape : kShapes) {
    for (uint32_t decimalsAre : kDecimalsAre) {
      if (shape.decimals == 0 && decimalsAre != 100) {
        continue;  // the fraction's count matters only where one is shown
      }
      for (int32_t round : kRounds) {
        timeFormat = TimeFormat{shape.hours, shape.minutes, shape.seconds, shape.decimals, decimalsAre, 2, round, ':', '.'};
        const std::vector<int64_t> values = shape.inMinutes
                                                 ? std::vector<int64_t>(std::begin(kMinuteValues), std::end(kMinuteValues))
                                                 : std::vector<int64_t>(std::begin(kValues), std::end(kValues));
        for (int64_t value : values) {
          for (int direction : {1, -1}) {
            uint64_t wait = MsToTextChange(value, direction);
            SCOPED_TRACE(testing::Message() << shape.name << ", " << decimalsAre << " a second, round " << round
                                            << ", from " << value << " by " << direction);
            ASSERT_GE(wait, 1u);
            ASSERT_LE(wait, 60001u);
            const std::string now = TextOf(value);
            // Every millisecond before the change shows the same text...
            for (uint64_t t = 1; t < wait; ++t) {
              ASSERT_EQ(TextOf(value + direction * static_cast<int64_t>(t)), now) << "changed early, " << t << " ms on";
            }
            // ...and the computed one does not.
            EXPECT_NE(TextOf(value + direction * static_cast<int64_t>(wait)), now) << "no change " << wait << " ms on";
          }
        }
      }
    }
  }
  timeFormat = TimeFormat{1, 1, 1, 1, 100, 2, Down, ':', '.'};
}

TEST(RefreshSchedule, TheWakeIsJustBeforeTheChangeButNoSoonerThanOnePeriodOn) {
  EXPECT_EQ(NextWake(1500, 1000, 10, 1), 1499u);  // whole seconds: at the change, less the lead
  EXPECT_EQ(NextWake(1500, 1000, 10, 0), 1500u);
  EXPECT_EQ(NextWake(1005, 1000, 10, 1), 1010u);  // hundredths: at the rate
  EXPECT_EQ(NextWake(1010, 1000, 10, 1), 1010u);  // the lead would come before the rate allows
  EXPECT_EQ(NextWake(1005, 1000, 1000, 1), 2000u);
  EXPECT_EQ(NextWake(990, 1000, 10, 1), 1010u);   // a change already due
}

TEST(RefreshSchedule, TheClockChangesJustPastTheNextSecond) {
  LocalTime t{2024, 5, 3, 17, 9, 30, 15, 0};
  EXPECT_EQ(MsToClockTextChange(t), 1001u);
  t.wMilliseconds = 999;
  EXPECT_EQ(MsToClockTextChange(t), 2u);
  t.wMilliseconds = 5000;  // out of range: still soon, never never
  EXPECT_EQ(MsToClockTextChange(t), 2u);
}

}  // namespace
