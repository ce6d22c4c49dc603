// Time values and ticks.
#include "base/time_base.h"

#include <gtest/gtest.h>

TEST(ExtendTick, PlacesA32BitTickNextToTheClock) {
  struct Case {
    uint32_t tick;
    uint64_t reference;
    uint64_t expected;
  } cases[] = {
      {1000, 1500, 1000},
      {1500, 1000, 1500},                                   // a little ahead of the reading
      {0xFFFFFFF0u, 0x100000010ull, 0xFFFFFFF0ull},         // before the wrap, read after it
      {0x00000010u, 0x0FFFFFFF0ull, 0x100000010ull},        // after the wrap, read before it
      {0x00000005u, 0x300000005ull, 0x300000005ull},
      {0x7FFFFFFFu, 0x100000000ull + 0x7FFFFFFFull, 0x17FFFFFFFull},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ExtendTick(c.tick, c.reference), c.expected) << c.tick << " near " << c.reference;
  }
}

TEST(ExtendTick, IntervalAcrossTheWrapIsExact) {
  // Start 500 ms before the 32-bit counter wraps, stop 1500 ms after it.
  uint64_t clock = 0x1FFFFFE0Cull;  // some 64-bit reading at the start
  uint32_t start32 = static_cast<uint32_t>(clock);
  uint64_t start = ExtendTick(start32, clock + 3);
  uint32_t stop32 = start32 + 2000;  // wraps in 32 bits
  uint64_t stop = ExtendTick(stop32, clock + 2010);
  EXPECT_EQ(stop - start, 2000u);
}

TEST(ToDisplayUnits, RoundsByTheRule) {
  struct Case {
    uint64_t ms;
    uint32_t decimalsAre;
    int32_t round;
    uint64_t expected;
  } cases[] = {
      {149, 10, 0, 1}, {149, 10, 1, 1}, {149, 10, 2, 2}, {150, 10, 1, 2},
      {0, 10, 0, 0},   {0, 10, 1, 0},   {0, 10, 2, 0},   {1000, 25, 2, 25},
      {1001, 25, 2, 26}, {1019, 25, 1, 25}, {1020, 25, 1, 26}, {149, 10, 7, 1},
      // Top bit set: the unsigned magnitude, not a negative number.
      {0x8000000000000000ull, 1000, 0, 0x8000000000000000ull},
      {0xFFFFFFFFFFFFF000ull, 1, 0, 0xFFFFFFFFFFFFF000ull / 1000},
  };
  for (const Case& c : cases) {
    uint64_t got = ToDisplayUnits(c.ms, c.decimalsAre, c.round);
    if (c.ms >= (1ull << 53)) {
      // Beyond 2^53 the double keeps 53 bits: allow its rounding.
      EXPECT_NEAR(static_cast<double>(got), static_cast<double>(c.expected), static_cast<double>(c.expected) * 1e-15)
          << c.ms;
    } else {
      EXPECT_EQ(got, c.expected) << c.ms << " ms, " << c.decimalsAre << "/s, round " << c.round;
    }
  }
}

TEST(ShownValue, RunningCountdownSubtractsAndWraps) {
  EXPECT_EQ(ShownValue(5000, false, ModeCountdown, 123), 5000u);
  EXPECT_EQ(ShownValue(10000, true, ModeCountdown, 7000), 3000u);
  EXPECT_EQ(static_cast<int64_t>(ShownValue(10000, true, ModeCountdown, 10250)), -250);
  EXPECT_EQ(ShownValue(static_cast<uint64_t>(-4000), true, ModeStopwatch, 6500), 2500u);
  EXPECT_EQ(ShownValue(static_cast<uint64_t>(-4000), true, ModeCountUp, 6500), 2500u);
}

TEST(ClockTimeOfDay, CountsMillisecondsSinceMidnight) {
  LocalTime t{2026, 12, 2, 22, 23, 59, 59, 999};
  EXPECT_EQ(ClockTimeOfDay(t), 86399999u);
}
