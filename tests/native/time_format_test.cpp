// The formatter, its rounding and carries, the held settings values, the
// locale separators and the clock fallback.
#include "format/time_format.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

struct TimeFormatGuard {
  TimeFormat saved = timeFormat;
  ~TimeFormatGuard() { timeFormat = saved; }
};

struct FormatCase {
  int64_t value;
  TimeFormat format;  // h m s d, DecimalsAre, LeftmostZeros, Round, separators
  const char* text;
};

std::string Describe(const FormatCase& c) {
  const TimeFormat& f = c.format;
  return std::to_string(c.value) + " ms, h" + std::to_string(f.hours) + " m" + std::to_string(f.minutes) + " s" +
         std::to_string(f.seconds) + " d" + std::to_string(f.decimals) + " per " + std::to_string(f.decimalsAre) +
         " zeros " + std::to_string(f.leftmostZeros) + " round " + std::to_string(f.round);
}

}  // namespace

TEST(FormatTime, WorkedExamplesAndEdgeCases) {
  TimeFormatGuard guard;
  const FormatCase cases[] = {
      // The worked examples.
      {0, {1, 1, 1, 1, 100, 2, Down, ':', '.'}, "00:00:00.00"},
      {3723456, {1, 1, 1, 1, 100, 2, Down, ':', '.'}, "01:02:03.45"},
      {3723456, {1, 1, 1, 1, 100, 1, Down, ':', '.'}, "1:02:03.45"},
      {3723456, {1, 1, 1, 1, 1000, 2, Down, ':', ','}, "01:02:03,456"},
      {3723456, {1, 1, 1, 0, 100, 2, Nearest, ':', '.'}, "01:02:03"},
      {3723456, {1, 1, 0, 0, 100, 2, Down, ':', '.'}, "01:02"},
      {3723456, {1, 1, 0, 0, 100, 2, Up, ':', '.'}, "01:03"},
      {7384000, {0, 1, 1, 1, 100, 2, Down, ':', '.'}, "123:04.00"},
      {-1500, {1, 1, 1, 1, 100, 2, Down, ':', '.'}, "-00:00:01.50"},
      {-400, {1, 1, 1, 0, 100, 2, Down, ':', '.'}, "-00:00:00"},
      {1234, {1, 1, 1, 1, 25, 2, Down, ':', '.'}, "00:00:01.05"},
      {59999, {1, 1, 1, 1, 10, 2, Nearest, ':', '.'}, "00:01:00.0"},
      {59999, {1, 1, 1, 1, 60, 2, Up, ':', '.'}, "00:01:00.00"},
      {1001, {0, 0, 1, 0, 100, 2, Up, ':', '.'}, "02"},
      // Edge cases.
      {0, {0, 1, 1, 0, 100, 5, Down, ':', '.'}, "00000:00"},
      {3599999, {1, 1, 1, 1, 10, 2, Up, ':', '.'}, "01:00:00.0"},
      {2000, {0, 0, 1, 0, 100, 2, Up, ':', '.'}, "02"},
      {1500, {0, 0, 1, 0, 100, 2, Nearest, ':', '.'}, "02"},
      {1499, {0, 0, 1, 0, 100, 2, Nearest, ':', '.'}, "01"},
      {999, {1, 1, 1, 1, 25, 2, Down, ':', '.'}, "00:00:00.24"},
      {360000000, {1, 1, 1, 1, 100, 2, Down, ':', '.'}, "100:00:00.00"},
      {90000000, {1, 1, 1, 1, 100, 2, Down, ':', '.'}, "25:00:00.00"},
      {3723456, {1, 1, 1, 1, 30, 2, Down, ':', '.'}, "01:02:03.13"},
      {3723456, {1, 1, 1, 1, 100, 2, Down, '.', ','}, "01.02.03,45"},
      {0, {1, 1, 1, 1, 100, 0, Down, ':', '.'}, ":00:00.00"},  // no digit for a zero leftmost value
      {5000, {0, 0, 1, 0, 100, 0, Down, ':', '.'}, "5"},
      {400, {0, 0, 1, 0, 100, 0, Down, ':', '.'}, "0"},  // but a lone value keeps its digit
      {-400, {0, 0, 1, 0, 100, 0, Down, ':', '.'}, "-0"},
      // Settings-file values beyond the dialog's limits.
      {1500, {1, 1, 1, 1, 0, 2, Down, ':', '.'}, "00:00:01.0"},  // DecimalsAre 0 counts whole seconds
      {1500, {1, 1, 1, 1, 0, 2, Up, ':', '.'}, "00:00:02.0"},
      {59500, {1, 1, 1, 1, 1, 2, Nearest, ':', '.'}, "00:01:00.0"},
      {3723456, {1, 1, 1, 1, 5000, 2, Down, ':', '.'}, "01:02:03.456"},  // held at 1000
      {3723456, {1, 1, 1, 1, 0xFFFFFFFFu, 2, Down, ':', '.'}, "01:02:03.456"},
      {3723456, {1, 1, 1, 1, 1000, 9, Down, ':', '.'}, "000000001:02:03.456"},
      {-3723456, {1, 1, 1, 1, 1000, 9, Down, ':', '.'}, "-000000001:02:03.456"},
      {-3723456, {1, 1, 1, 1, 1000, 10, Down, ':', '.'}, "-000000001:02:03.456"},  // padding held at 20
      {5, {0, 0, 1, 0, 100, 100, Down, ':', '.'}, "00000000000000000000"},
      {-5000, {0, 0, 1, 0, 100, 0xFFFFFFFFu, Down, ':', '.'}, "-0000000000000000005"},
      {1999, {0, 0, 1, 0, 100, 2, 7, ':', '.'}, "01"},  // an unknown Round acts as Down
      {1999, {0, 0, 1, 0, 100, 2, -1, ':', '.'}, "01"},
      // Unit sets the dialog cannot produce.
      {3723456, {1, 0, 1, 1, 100, 2, Down, ':', '.'}, "3723.45"},  // hours need minutes
      {3723456, {1, 0, 1, 0, 100, 2, Up, ':', '.'}, "3724"},
      {3723456, {0, 0, 0, 0, 100, 2, Up, ':', '.'}, "3723456"},  // raw milliseconds, never rounded
      {3723456, {1, 0, 0, 1, 100, 2, Down, ':', '.'}, "3723.45"},  // decimals alone: seconds and fraction
      {3723456, {1, 1, 0, 1, 100, 2, Down, ':', '.'}, "01:02"},    // decimals without seconds: dropped
      {3723456, {1, 1, 0, 1, 100, 2, Up, ':', '.'}, "01:03"},
      {3723456, {0, 1, 0, 1, 100, 2, Nearest, ':', '.'}, "62"},
      // Magnitudes too large for 20 characters lose whole parts from the right.
      {INT64_MIN, {1, 1, 1, 1, 1000, 2, Down, ':', '.'}, "-2562047788015:12:55"},
      {INT64_MAX, {1, 1, 1, 1, 1000, 2, Up, ':', '.'}, "2562047788015:12:55"},
      {INT64_MIN, {0, 1, 1, 1, 1000, 2, Down, ':', '.'}, "-153722867280912:55"},
      {INT64_MIN, {0, 0, 1, 1, 1000, 2, Down, ':', '.'}, "-9223372036854775"},
      {INT64_MIN, {0, 0, 0, 0, 1000, 2, Down, ':', '.'}, "-9223372036854775808"},
      {INT64_MAX, {1, 1, 1, 1, 100, 9, Down, ':', '.'}, "2562047788015:12:55"},
  };
  for (const FormatCase& c : cases) {
    timeFormat = c.format;
    const char* text = FormatTime(c.value);
    EXPECT_STREQ(text, c.text) << Describe(c);
    EXPECT_LE(std::strlen(text), static_cast<size_t>(kMaxTimeText)) << Describe(c);
  }
}

TEST(FormatTime, LeavesTheShownUnitsInTimeFields) {
  TimeFormatGuard guard;
  struct Case {
    int64_t value;
    TimeFormat format;
    TimeFields fields;  // untouched fields keep the sentinel 7
  } cases[] = {
      {3723456, {1, 1, 1, 1, 100, 2, Down, ':', '.'}, {45, 3, 2, 1}},
      {-3723456, {1, 1, 1, 1, 1000, 2, Down, ':', '.'}, {456, 3, 2, 1}},
      {7384000, {0, 1, 1, 1, 100, 2, Down, ':', '.'}, {0, 4, 123, 7}},
      {59999, {1, 1, 1, 1, 10, 2, Nearest, ':', '.'}, {0, 0, 1, 0}},
      {3723456, {0, 0, 1, 0, 100, 2, Up, ':', '.'}, {7, 3724, 7, 7}},
      {3723456, {1, 1, 0, 0, 100, 2, Up, ':', '.'}, {7, 7, 3, 1}},
      {3723456, {0, 0, 0, 0, 100, 2, Up, ':', '.'}, {7, 7, 7, 7}},
  };
  for (const Case& c : cases) {
    timeFormat = c.format;
    timeFields = {7, 7, 7, 7};
    FormatTime(c.value);
    EXPECT_EQ(timeFields.fraction, c.fields.fraction) << c.value;
    EXPECT_EQ(timeFields.seconds, c.fields.seconds) << c.value;
    EXPECT_EQ(timeFields.minutes, c.fields.minutes) << c.value;
    EXPECT_EQ(timeFields.hours, c.fields.hours) << c.value;
  }
}

TEST(DivideRounded, FollowsTheRoundingRule) {
  struct Case {
    uint64_t value;
    uint32_t divisor;
    int32_t mode;
    uint64_t expected;
  } cases[] = {
      {1499, 1000, Nearest, 1}, {1500, 1000, Nearest, 2}, {1500, 1000, Down, 1},
      {1001, 1000, Up, 2},      {1000, 1000, Up, 1},      {0, 1000, Up, 0},
      {9990, 1000, Nearest, 10}, {5, 2, Nearest, 3},     {7, 3, 5, 2},
      {7, 0, Up, 7},  // a zero divisor acts as 1
      {UINT64_MAX, 2, Up, UINT64_MAX / 2 + 1},
      {UINT64_MAX, 0xFFFFFFFFu, Nearest, 0x100000001ull},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DivideRounded(c.value, c.divisor, c.mode), c.expected)
        << c.value << " / " << c.divisor << " mode " << c.mode;
  }
}

namespace {

// The case of one sweep step, printed only when a check fails.
struct Where {
  const char* text;
  int64_t ms;
  uint32_t perSecond;
  int32_t round;
};
std::ostream& operator<<(std::ostream& out, const Where& w) {
  return out << '"' << w.text << "\" for " << w.ms << " ms, " << w.perSecond << " a second, round " << w.round;
}

// Reads a formatted text back as a count of its rightmost unit: a part after
// ':' counts sixtieths, after '.' the fraction's units. Checks that no part
// right of the leftmost value reaches its limit.
int64_t ReadBack(const char* text, uint32_t perSecond, const Where& where) {
  const bool negative = *text == '-';
  if (negative) {
    ++text;
  }
  uint64_t total = 0;
  char separator = '\0';  // none before the leftmost value
  for (const char* p = text;;) {
    uint64_t part = 0;
    int digits = 0;
    for (; *p >= '0' && *p <= '9'; ++p, ++digits) {
      part = part * 10 + static_cast<uint64_t>(*p - '0');
    }
    if (separator == '\0') {
      total = part;
    } else {
      const uint64_t base = separator == ':' ? 60 : perSecond;
      EXPECT_LT(part, base) << where;
      if (separator == ':') {
        EXPECT_EQ(digits, 2) << where;
      }
      total = total * base + part;
    }
    if (*p == '\0') {
      break;
    }
    separator = *p++;
  }
  return negative ? -static_cast<int64_t>(total) : static_cast<int64_t>(total);
}

// The exact rounding of ms / unitMs (unitMs may be fractional: perSecond
// units a second) checked with integers: Down is the floor, Up the ceiling,
// Nearest the floor of the value plus one half.
void ExpectRounded(int64_t shown, int64_t ms, uint64_t unitNumerator, uint64_t unitDenominator, int32_t round,
                   const Where& where) {
  // x = |ms| * unitDenominator / unitNumerator units.
  const uint64_t magnitude = ms < 0 ? static_cast<uint64_t>(-ms) : static_cast<uint64_t>(ms);
  const uint64_t u = static_cast<uint64_t>(shown < 0 ? -shown : shown);
  const uint64_t x = magnitude * unitDenominator;  // compare x with u * unitNumerator
  switch (round) {
    case Up:
      EXPECT_TRUE(x <= u * unitNumerator && (u == 0 || x > (u - 1) * unitNumerator)) << where;
      break;
    case Nearest:
      EXPECT_TRUE(2 * x + unitNumerator >= 2 * u * unitNumerator && 2 * x + unitNumerator < 2 * (u + 1) * unitNumerator)
          << where;
      break;
    default:
      EXPECT_TRUE(x >= u * unitNumerator && x < (u + 1) * unitNumerator) << where;
      break;
  }
  if (ms < 0) {
    EXPECT_LE(shown, 0) << where;
  }
}

}  // namespace

// Every millisecond around the unit boundaries, each fraction count and
// rounding: the text reads back as the exactly rounded value, never shows a
// unit at its limit ("00:00:60.00", "59:60") and never steps back or skips.
TEST(FormatTime, SweepRoundsMonotonicallyAndCarries) {
  TimeFormatGuard guard;
  const int64_t starts[] = {-2000, 58000, 3598000, 35998000, 359998000};
  const uint32_t fractionCounts[] = {10, 100, 1000, 24, 25, 60, 2, 30, 7};
  struct Shape {
    TimeFormat format;
    uint64_t unitMs;  // the rightmost unit in ms when there is no fraction
  };
  std::vector<Shape> shapes;
  for (uint32_t per : fractionCounts) {
    shapes.push_back({{1, 1, 1, 1, per, 2, Down, ':', '.'}, 0});
    shapes.push_back({{0, 0, 1, 1, per, 2, Down, ':', '.'}, 0});
  }
  shapes.push_back({{1, 1, 1, 0, 100, 2, Down, ':', '.'}, 1000});
  shapes.push_back({{0, 1, 1, 0, 100, 2, Down, ':', '.'}, 1000});
  shapes.push_back({{1, 1, 0, 0, 100, 2, Down, ':', '.'}, 60000});
  for (Shape& shape : shapes) {
    for (int32_t round : {Down, Nearest, Up}) {
      shape.format.round = round;
      timeFormat = shape.format;
      const uint32_t per = shape.unitMs == 0 ? shape.format.decimalsAre : 1;
      // A unit of unitNumerator / unitDenominator ms.
      const uint64_t unitNumerator = shape.unitMs == 0 ? 1000 : shape.unitMs;
      const uint64_t unitDenominator = shape.unitMs == 0 ? per : 1;
      // A minute rounds up half a minute before its boundary.
      const int64_t span = shape.unitMs == 60000 ? 36000 : 4000;
      for (int64_t start : starts) {
        const int64_t from = shape.unitMs == 60000 ? start - 32000 : start;
        int64_t previous = 0;
        for (int64_t ms = from; ms < from + span; ++ms) {
          const char* text = FormatTime(ms);
          const Where where{text, ms, per, round};
          const int64_t shown = ReadBack(text, per, where);
          ExpectRounded(shown, ms, unitNumerator, unitDenominator, round, where);
          EXPECT_EQ(text[0] == '-', ms < 0) << where;
          if (ms != from) {
            EXPECT_TRUE(shown == previous || shown == previous + 1) << where;
          }
          previous = shown;
          if (HasFailure()) {
            return;
          }
        }
      }
    }
  }
}

// Any record a settings file can produce, with any value: the text fits,
// keeps its sign and ends in a digit (no trailing separator); the sanitizers
// watch for overflows and divisions by zero.
TEST(FormatTime, AnySettingsAndValueGiveABoundedText) {
  TimeFormatGuard guard;
  std::mt19937_64 random(20240503);
  const uint32_t interesting[] = {0, 1, 2, 9, 10, 11, 99, 100, 101, 999, 1000, 1001, 0x7FFFFFFFu, 0xFFFFFFFFu};
  const int64_t edges[] = {INT64_MIN, INT64_MIN + 1, -1, 0, 1, INT64_MAX, INT64_MAX - 499};
  for (int i = 0; i < 20000; ++i) {
    const uint64_t bits = random();
    TimeFormat f;
    f.hours = bits & 1;
    f.minutes = (bits >> 1) & 1;
    f.seconds = (bits >> 2) & 1;
    f.decimals = (bits >> 3) & 1;
    f.decimalsAre = (bits >> 4) & 1 ? interesting[(bits >> 8) % 14] : static_cast<uint32_t>(random());
    f.leftmostZeros = (bits >> 5) & 1 ? interesting[(bits >> 12) % 14] : static_cast<uint32_t>(random());
    f.round = static_cast<int32_t>((bits >> 16) % 5) - 1;
    f.timeSeparator = ':';
    f.decimalSeparator = '.';
    timeFormat = f;
    const int64_t value = (bits >> 6) & 1 ? edges[(bits >> 20) % 7] : static_cast<int64_t>(random() >> ((bits >> 24) % 64));
    const char* text = FormatTime(value);
    const size_t length = std::strlen(text);
    ASSERT_LE(length, static_cast<size_t>(kMaxTimeText)) << text;
    EXPECT_EQ(text[0] == '-', value < 0) << text;
    if (length > 0) {
      EXPECT_TRUE(text[length - 1] >= '0' && text[length - 1] <= '9') << text;
    }
  }
}

namespace {

// A locale as GetLocaleInfoA serves it: the item with its null when it fits
// the buffer, else 0; a null text is a failed query.
const char* fakeItems[2];
int FakeLocale(int32_t item, char* out, int32_t size) {
  const char* text = fakeItems[item];
  if (text == nullptr) {
    return 0;
  }
  int32_t needed = static_cast<int32_t>(std::strlen(text)) + 1;
  if (needed > size) {
    return 0;
  }
  std::memcpy(out, text, static_cast<size_t>(needed));
  return needed;
}

}  // namespace

TEST(LoadSeparatorsWith, TakesOnlyOneOfTheThreeCharacters) {
  TimeFormatGuard guard;
  struct Case {
    const char* time;
    const char* decimal;
    char timeSeparator;
    char decimalSeparator;
  } cases[] = {
      {":", ".", ':', '.'},   {".", ",", '.', ','},   {",", ":", ',', ':'},
      {"::", ",", ':', ','},  {" h ", ".", ':', '.'}, {"h", "'", ':', '.'},
      {"", "", ':', '.'},     {nullptr, nullptr, ':', '.'}, {".", "..", '.', '.'},
      {"-", ",", ':', ','},   {":.", ",", ':', ','},
  };
  for (const Case& c : cases) {
    timeFormat.timeSeparator = 'x';
    timeFormat.decimalSeparator = 'x';
    fakeItems[LocaleTimeSeparator] = c.time;
    fakeItems[LocaleDecimalSeparator] = c.decimal;
    LoadSeparatorsWith(FakeLocale);
    EXPECT_EQ(timeFormat.timeSeparator, c.timeSeparator) << (c.time ? c.time : "(failed)");
    EXPECT_EQ(timeFormat.decimalSeparator, c.decimalSeparator) << (c.decimal ? c.decimal : "(failed)");
  }
}

TEST(FormatClockFallback, Is24HourWithTheTimeSeparator) {
  struct Case {
    LocalTime time;
    char separator;
    const char* text;
  } cases[] = {
      {{2024, 5, 3, 17, 13, 2, 3, 999}, ':', "13:02:03"},
      {{2024, 5, 3, 17, 0, 0, 0, 0}, '.', "00.00.00"},
      {{2024, 5, 3, 17, 23, 59, 59, 0}, ':', "23:59:59"},
      {{0, 0, 0, 0, 65535, 65535, 65535, 0}, ':', "65535:65535:65535"},  // garbage still fits
  };
  for (const Case& c : cases) {
    char out[21];
    std::memset(out, 'x', sizeof out);
    FormatClockFallback(c.time, c.separator, out);
    EXPECT_STREQ(out, c.text);
  }
}

TEST(ReadFieldNumber, HoldsTheNumberWithinItsLimits) {
  struct Case {
    const char* text;
    uint32_t low;
    uint32_t high;
    uint32_t expected;
  } cases[] = {
      {"9", 1, 5, 5},       {"", 1, 5, 1},        {"0", 1, 5, 1},          {"3", 1, 5, 3},
      {"5000", 2, 1000, 1000}, {"1", 2, 1000, 2}, {"30", 2, 1000, 30},     {"", 2, 1000, 2},
      {"99999999999999999999", 2, 1000, 1000},    {" 42x", 2, 1000, 42},   {"x42", 2, 1000, 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadFieldNumber(c.text, c.low, c.high), c.expected) << '"' << c.text << '"';
  }
}
