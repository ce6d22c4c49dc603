// Value texts of the settings file.
#include "base/settings_values.h"

#include <gtest/gtest.h>

// An optional sign and digits are read after leading spaces, and reading stops at the first other
// character, so "0x10" gives 0. Only the empty text gives the fallback 77; a text without digits
// gives 0. Numbers too large for 32 bits stop at the nearest limit.
TEST(ParseSettingInt, ReadsTheLeadingNumber) {
  struct Case {
    const char* text;
    int32_t expected;
  } cases[] = {
      {"10", 10},       {"-25", -25},      {"+7", 7},          {"42abc", 42},
      {"abc", 0},       {"  12", 12},      {"-", 0},           {"0x10", 0},
      {"2147483647", 2147483647},          {"2147483648", 2147483647},
      {"-2147483648", INT32_MIN},          {"-99999999999999999999", INT32_MIN},
      {"99999999999999999999", INT32_MAX}, {"", 77},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseSettingInt(c.text, 77), c.expected) << '"' << c.text << '"';
  }
}

// For "No" the third character compared is the terminating zero, which is why "Nope" and "no!"
// fall back while "yEsterday" passes. The fallback 5 can't be mistaken for either answer.
TEST(ParseSettingYesNo, ComparesTheFirstThreeLetters) {
  struct Case {
    const char* text;
    int32_t expected;
  } cases[] = {
      {"Yes", 1}, {"yes", 1}, {"YES", 1}, {"yEsterday", 1}, {"No", 0},  {"no", 0},
      {"NO", 0},  {"Nope", 5}, {"no!", 5}, {"", 5},          {"y", 5}, {"true", 5},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseSettingYesNo(c.text, 5), c.expected) << '"' << c.text << '"';
  }
}

// There is no fallback here: a text without digits is 0, and a number from 2^64 on stays at
// UINT64_MAX instead of wrapping.
TEST(ParseSettingUint64, ReadsUpToAndPastTwoToTheSixtyFour) {
  struct Case {
    const char* text;
    uint64_t expected;
  } cases[] = {
      {"", 0},
      {"abc", 0},
      {"5000", 5000},
      {"5000ms", 5000},
      {"18446744073709551615", UINT64_MAX},
      {"18446744073709551616", UINT64_MAX},
      {"9999999999999999999999999999999", UINT64_MAX},
      {"18446744073709547616", 18446744073709547616ull},  // -4000 as stored
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseSettingUint64(c.text), c.expected) << '"' << c.text << '"';
  }
}

TEST(FormatSettingUint64, RoundTrips) {
  for (uint64_t v : {uint64_t{0}, uint64_t{1}, uint64_t{5000}, uint64_t{18446744073709547616ull}, uint64_t{UINT64_MAX}}) {
    // UINT64_MAX has 20 digits, and the terminating zero makes 21.
    char text[21];
    FormatSettingUint64(v, text);
    EXPECT_EQ(ParseSettingUint64(text), v) << text;
  }
  char text[21];
  FormatSettingUint64(UINT64_MAX, text);
  EXPECT_STREQ(text, "18446744073709551615");
}

// Both bounds belong to the range. A value outside is replaced and not clamped: 4 becomes 0, not
// 3.
TEST(SettingWithin, AValueOutsideTheKeysRangeReadsAsTheFallback) {
  struct Case {
    int32_t value;
    int32_t expected;
  } cases[] = {{0, 0}, {2, 2}, {3, 3}, {4, 0}, {-1, 0}, {INT32_MAX, 0}, {INT32_MIN, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(SettingWithin(c.value, 0, 3, 0), c.expected) << c.value;
  }
}
