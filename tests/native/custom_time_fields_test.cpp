// The custom time arithmetic: a value shown in the four fields and the
// fields read back into a value, for every fraction unit and rounding.
#include "format/custom_time_fields.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

struct TimeFormatGuard {
  TimeFormat saved = timeFormat;
  ~TimeFormatGuard() { timeFormat = saved; }
};

TimeFormat Format(int32_t hours, int32_t minutes, int32_t seconds, int32_t decimals, uint32_t decimalsAre,
                  int32_t round) {
  return TimeFormat{hours, minutes, seconds, decimals, decimalsAre, 2, round, ':', '.'};
}

const TimeFormat kDefault = Format(1, 1, 1, 1, 100, Down);

constexpr int64_t kTyped = INT64_MIN;  // the case starts from typed numbers

struct FieldsCase {
  const char* what;
  TimeFormat format;
  int64_t value;                // shown in the fields, or kTyped
  uint32_t fields[FieldCount];  // hours, minutes, seconds, fraction
  uint64_t stored;              // what reading the fields gives
};

std::string Fields(const uint32_t f[FieldCount]) {
  return std::to_string(f[0]) + "h " + std::to_string(f[1]) + "m " + std::to_string(f[2]) + "s " +
         std::to_string(f[3]);
}

}  // namespace

TEST(CustomTimeFields, ShowAndReadBack) {
  TimeFormatGuard guard;
  const FieldsCase cases[] = {
      {"the remainder below hundredths is dropped", kDefault, 3723456, {1, 2, 3, 45}, 3723450},
      {"milliseconds come back whole", Format(1, 1, 1, 1, 1000, Down), 3723456, {1, 2, 3, 456}, 3723456},
      {"24 frames, a fraction of 10 is 417 ms", Format(1, 1, 1, 1, 24, Down), 417, {0, 0, 0, 10}, 417},
      {"tenths up, read down", Format(1, 1, 1, 1, 10, Up), 1234, {0, 0, 1, 3}, 1300},
      {"25 frames nearest", Format(1, 1, 1, 1, 25, Nearest), 1234, {0, 0, 1, 6}, 1240},
      {"60 frames down, read up", Format(1, 1, 1, 1, 60, Down), 999, {0, 0, 0, 59}, 984},
      {"hundredths up", Format(1, 1, 1, 1, 100, Up), 1001, {0, 0, 1, 1}, 1010},
      {"hundredths nearest", Format(1, 1, 1, 1, 100, Nearest), 1005, {0, 0, 1, 1}, 1010},
      {"no fraction, up: 1200 ms shows 2 s", Format(1, 1, 1, 0, 100, Up), 1200, {0, 0, 2, 0}, 2000},
      {"minutes leftmost hold two hours", Format(0, 1, 1, 1, 100, Down), 7200000, {0, 120, 0, 0}, 7200000},
      {"seconds leftmost hold every second", Format(0, 0, 1, 1, 10, Down), 3723456, {0, 0, 3723, 4}, 3723400},
      {"hours and minutes, up", Format(1, 1, 0, 0, 100, Up), 3723456, {1, 3, 0, 0}, 3780000},
      {"the carried second shows, the fraction 0", Format(1, 1, 1, 1, 10, Nearest), 59999, {0, 1, 0, 0}, 60000},
      {"a negative value shows its magnitude", kDefault, -1500, {0, 0, 1, 50}, 1500},
      {"typed beyond the ranges is added", kDefault, kTyped, {0, 0, 75, 150}, 76500},
      {"hours beyond 32 bits of milliseconds", kDefault, kTyped, {4000000, 0, 0, 0}, 14400000000000},
      {"the largest valid fraction", kDefault, kTyped, {0, 0, 0, kLargestFraction}, 42949670},
      {"one more is held there, not wrapped", kDefault, kTyped, {0, 0, 0, kLargestFraction + 1}, 42949670},
      {"the largest number is held there too", Format(1, 1, 1, 1, 1000, Nearest), kTyped, {0, 0, 0, UINT32_MAX},
       4294967},
  };
  for (const FieldsCase& c : cases) {
    SCOPED_TRACE(c.what);
    timeFormat = c.format;
    if (c.value != kTyped) {
      uint32_t numbers[FieldCount] = {};
      TimeFieldNumbers(c.value, numbers);
      EXPECT_EQ(Fields(numbers), Fields(c.fields)) << c.value << " ms";
    }
    EXPECT_EQ(TimeFromFieldNumbers(c.fields, c.format), c.stored) << Fields(c.fields);
  }
}

TEST(CustomTimeFields, EveryTypedFractionShowsAgainAsTyped) {
  TimeFormatGuard guard;
  for (uint32_t perSecond : {10u, 100u, 1000u, 24u, 25u, 60u}) {
    for (int32_t round : {Down, Nearest, Up}) {
      timeFormat = Format(1, 1, 1, 1, perSecond, round);
      for (uint32_t fraction = 0; fraction < perSecond; ++fraction) {
        const uint32_t typed[FieldCount] = {1, 2, 3, fraction};
        uint32_t shown[FieldCount] = {};
        TimeFieldNumbers(static_cast<int64_t>(TimeFromFieldNumbers(typed, timeFormat)), shown);
        ASSERT_EQ(Fields(shown), Fields(typed)) << perSecond << " a second, round " << round;
      }
    }
  }
}

TEST(CustomTimeFields, FieldsNotShownKeepTheirNumbers) {
  TimeFormatGuard guard;
  timeFormat = Format(0, 1, 1, 0, 100, Down);
  uint32_t numbers[FieldCount] = {7, 8, 9, 10};
  TimeFieldNumbers(125000, numbers);
  const uint32_t expected[FieldCount] = {7, 2, 5, 10};
  EXPECT_EQ(Fields(numbers), Fields(expected));
}

TEST(CustomTimeFields, LayoutFollowsTheShownUnits) {
  struct LayoutCase {
    TimeFormat format;
    bool shown[FieldCount];
    uint32_t high[FieldCount];  // checked for shown fields only
  };
  const LayoutCase cases[] = {
      {kDefault, {true, true, true, true}, {32767, 59, 59, 99}},
      {Format(0, 1, 1, 1, 24, Down), {false, true, true, true}, {0, 32767, 59, 23}},
      {Format(0, 0, 1, 1, 1000, Down), {false, false, true, true}, {0, 0, 32767, 999}},
      {Format(1, 1, 0, 0, 100, Down), {true, true, false, false}, {32767, 59, 0, 0}},
      {Format(0, 1, 0, 0, 100, Down), {false, true, false, false}, {0, 32767, 0, 0}},
      // Hours without minutes show nothing of hours; a zero unit count acts as one.
      {Format(1, 0, 1, 1, 0, Down), {false, false, true, true}, {0, 0, 32767, 0}},
  };
  for (const LayoutCase& c : cases) {
    const TimeFieldLayout layout = LayoutTimeFields(c.format);
    for (int i = 0; i < FieldCount; ++i) {
      EXPECT_EQ(layout.shown[i], c.shown[i]) << "field " << i << " of h" << c.format.hours << " m" << c.format.minutes
                                             << " s" << c.format.seconds << " d" << c.format.decimals;
      if (c.shown[i]) {
        EXPECT_EQ(layout.high[i], c.high[i]) << "field " << i;
      }
    }
  }
}

TEST(CustomTimeFields, ANumberBeyondTheLongestTimeNamesItsFieldAndTheLargestItCanHold) {
  const struct {
    const char* what;
    TimeFormat format;
    uint32_t fields[FieldCount];
    int32_t field;     // FieldCount: the time fits
    uint64_t largest;  // checked when a field is named
  } cases[] = {
      {"the longest time itself", kDefault, {32767, 59, 59, 99}, FieldCount, 0},
      {"one hour more", kDefault, {32768, 0, 0, 0}, FieldHours, 32767},
      {"a typed number beyond 32 bits", kDefault, {UINT32_MAX, 0, 0, 0}, FieldHours, 32767},
      {"minutes after the largest hours", kDefault, {32767, 60, 0, 0}, FieldMinutes, 59},
      {"minutes alone", Format(0, 1, 1, 1, 100, Down), {0, 1966080, 0, 0}, FieldMinutes, 1966079},
      {"seconds after the largest hours", kDefault, {32767, 59, 60, 0}, FieldSeconds, 59},
      {"seconds alone", Format(0, 0, 1, 1, 100, Down), {0, 0, 117964800, 0}, FieldSeconds, 117964799},
      {"hundredths over the last second", kDefault, {32767, 59, 59, 100}, FieldFraction, 99},
      {"milliseconds over the last second", Format(1, 1, 1, 1, 1000, Down), {32767, 59, 59, 1000}, FieldFraction,
       999},
      {"24 frames, rounded up when read", Format(1, 1, 1, 1, 24, Down), {32767, 59, 59, 24}, FieldFraction, 23},
      {"a fraction held at its largest is refused", kDefault, {0, 0, 0, kLargestFraction + 1}, FieldFraction,
       kLargestFraction},
      {"the largest fraction that is taken", kDefault, {0, 0, 0, kLargestFraction}, FieldCount, 0},
  };
  for (const auto& c : cases) {
    const FieldOverflow overflow = CheckTimeFields(c.fields, c.format);
    EXPECT_EQ(overflow.field, c.field) << c.what;
    if (c.field != FieldCount) {
      EXPECT_EQ(overflow.largest, c.largest) << c.what;
      uint32_t held[FieldCount];
      std::copy(c.fields, c.fields + FieldCount, held);
      held[c.field] = static_cast<uint32_t>(c.largest);
      EXPECT_EQ(CheckTimeFields(held, c.format).field, FieldCount) << c.what << ": the largest is taken";
      EXPECT_LE(TimeFromFieldNumbers(held, c.format), kLargestFieldTime) << c.what;
    }
  }
}

TEST(CustomTimeFields, EachFieldIsLabelledWithTheUnitItCounts) {
  const struct {
    uint32_t decimalsAre;
    const char* unit;
    const char* name;
  } cases[] = {
      {10, "ds", "Tenths"}, {100, "cs", "Hundredths"}, {1000, "ms", "Milliseconds"}, {24, "1/24", "1/24 seconds"},
  };
  for (const auto& c : cases) {
    const TimeFormat format = Format(1, 1, 1, 1, c.decimalsAre, Down);
    EXPECT_STREQ(TimeFieldUnit(FieldFraction, format), c.unit) << c.decimalsAre;
    EXPECT_STREQ(TimeFieldName(FieldFraction, format), c.name) << c.decimalsAre;
  }
  EXPECT_STREQ(TimeFieldUnit(FieldHours, kDefault), "h");
  EXPECT_STREQ(TimeFieldName(FieldSeconds, kDefault), "Seconds");
}
