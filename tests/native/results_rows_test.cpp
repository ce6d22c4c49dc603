// The results rows' arithmetic: units, gaps, reference totals, percentages.
#include "results/result_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "format/time_format.h"
#include "tests/support/percent_sweep.h"

namespace {

// One table row per time, matched by index, so `expected` needs as many entries as `times`. Units
// count ticks of 1/decimalsAre s, and both percentages refer to one total for the list.
struct Expected {
  uint64_t units;
  int64_t gap;
  const char* timePercent;
  const char* gapPercent;
};

// Computes the rows of `times` in order as the list does, then checks every
// row against the table.
void CheckRows(const RowBasis& basis, const std::vector<uint64_t>& times, const std::vector<Expected>& expected,
               char separator = '.') {
  std::vector<ResultRecord> rows(times.size());
  for (size_t i = 0; i < times.size(); ++i) {
    rows[i].time = times[i];
    // Each row is computed against the one before it. The first gets null: a stopwatch then
    // measures its gap from zero, while a countdown's start record gets gap 0.
    ComputeRow(&rows[i], i ? &rows[i - 1] : nullptr, basis);
  }
  // The total can come from the last row, so it is taken after every row has been computed.
  uint64_t reference = ReferenceTotal(basis, rows.empty() ? nullptr : &rows.back());
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    char timePercent[32], gapPercent[32];
    FormatUnitsPercent(rows[i].units, reference, separator, timePercent);
    FormatGapPercent(rows[i].gap, reference, separator, gapPercent);
    EXPECT_EQ(rows[i].units, expected[i].units);
    EXPECT_EQ(rows[i].gap, expected[i].gap);
    EXPECT_STREQ(timePercent, expected[i].timePercent);
    EXPECT_STREQ(gapPercent, expected[i].gapPercent);
  }
}

TEST(ResultRows, FirstStopwatchSnapIsAllOfTheTotal) {
  // 1234 ms in hundredths is 123.4, rounded down to 123. As the last row it is also the total.
  CheckRows({ModeStopwatch, 0, 100, Down}, {1234}, {{123, 123, "100.0%", "100.0%"}});
}

TEST(ResultRows, ThreeSnapsWithTenths) {
  // The last row gives the total of 40 tenths, so the second gap is 15 / 40 = 37.5%.
  CheckRows({ModeStopwatch, 0, 10, Down}, {1000, 2500, 4000},
            {{10, 10, "25.0%", "25.0%"}, {25, 15, "62.5%", "37.5%"}, {40, 15, "100.0%", "37.5%"}});
}

TEST(ResultRows, RegionalDecimalSeparatorReplacesThePoint) {
  CheckRows({ModeStopwatch, 0, 10, Down}, {1000, 4000}, {{10, 10, "25,0%", "25,0%"}, {40, 30, "100,0%", "75,0%"}},
            ',');
}

// The total is the 100 units of the basis, as the last row is 0 here and could not serve. Gaps are
// previous minus current: 100 - 70 = 30.
TEST(ResultRows, CountdownGapsArePositiveAndReferToTheStart) {
  // From 10 s: the start record, a Snap at 7 s remaining, the end at 0.
  CheckRows({ModeCountdown, 100, 10, Down}, {10000, 7000, 0},
            {{100, 0, "100.0%", "0.0%"}, {70, 30, "70.0%", "30.0%"}, {0, 70, "0.0%", "70.0%"}});
}

TEST(ResultRows, CountingUpAfterACountdownStartsFromZero) {
  // The basis still carries the countdown's 100 units, yet the total is the last row's 20.
  CheckRows({ModeCountUp, 100, 10, Down}, {0, 2000}, {{0, 0, "0.0%", "0.0%"}, {20, 20, "100.0%", "100.0%"}});
}

TEST(ResultRows, RoundingFollowsTheFormat) {
  const struct {
    int32_t round;
    uint64_t units;
  } cases[] = {{Down, 12}, {Nearest, 13}, {Up, 13}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.round);
    ResultRecord row{};
    row.time = 1260;
    // 1260 ms is 12.6 tenths, which Down cuts to 12 and the other two raise to 13.
    ComputeRow(&row, nullptr, {ModeStopwatch, 0, 10, c.round});
    EXPECT_EQ(row.units, c.units);
  }
}

TEST(ResultRows, ClockGapAcrossMidnightCountsADayOn) {
  // 23:59:50.0 and 00:00:05.0 with hundredths: 15 s later, not 24 h earlier.
  RowBasis basis{ModeClock, 0, 100, Down};
  ResultRecord before{}, after{};
  before.time = 86390000;
  after.time = 5000;
  ComputeRow(&before, nullptr, basis);
  ComputeRow(&after, &before, basis);
  EXPECT_EQ(before.gap, 8639000);
  // 500 - 8639000 is negative, so a day of 8640000 hundredths is added: 1500.
  EXPECT_EQ(after.gap, 1500);
  EXPECT_EQ(GapMilliseconds(after.gap, basis.decimalsAre), 15000);
}

TEST(ResultRows, EmptyListOrZeroReferenceShowsZeroPercent) {
  EXPECT_EQ(ReferenceTotal({ModeStopwatch, 0, 10, Down}, nullptr), 0u);
  EXPECT_EQ(ReferenceTotal({ModeCountdown, 55, 10, Down}, nullptr), 55u);
  char text[32];
  // A zero total must not be divided by. The text is 0.0% whatever the units, and a negative gap
  // loses its sign.
  FormatUnitsPercent(10, 0, '.', text);
  EXPECT_STREQ(text, "0.0%");
  FormatGapPercent(-10, 0, '.', text);
  EXPECT_STREQ(text, "0.0%");
}

TEST(ResultRows, ExtremePercentagesFitTheCell) {
  char text[32];
  FormatUnitsPercent(UINT64_MAX, 1, '.', text);
  // The digits are 2^64 * 100, not UINT64_MAX * 100, which would end in 1500: the value is rounded
  // as a double. With its terminator the text takes 26 of the 32 bytes.
  EXPECT_STREQ(text, "1844674407370955161600.0%");
  FormatGapPercent(INT64_MIN, 1, ',', text);
  EXPECT_STREQ(text, "-922337203685477580800,0%");
}

TEST(ResultRows, PercentagesAreThoseOfPrintf) { ExpectPercentsAsPrintf(); }

TEST(ResultRows, GapMillisecondsTruncateTowardZero) {
  const struct {
    int64_t gap;
    uint32_t decimalsAre;
    int64_t ms;
  } cases[] = {
      {15, 10, 1500},      {-15, 10, -1500},   {1, 24, 41},   {-1, 24, -41},   {7, 60, 116},
      {INT64_MAX, 1000, INT64_MAX}, {5, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.gap << "/" << c.decimalsAre);
    // The result is gap * 1000 / decimalsAre without its fraction: 7 * 1000 / 60 = 116. INT64_MAX
    // thousandths must come back unchanged, though gap * 1000 would overflow, and a divisor of 0
    // gives 0.
    EXPECT_EQ(GapMilliseconds(c.gap, c.decimalsAre), c.ms);
  }
}

TEST(ResultRows, TimeOfDayFields) {
  LocalTime t = TimeOfDayFields(((13 * 60 + 7) * 60 + 9) * 1000 + 45);
  EXPECT_EQ(t.wHour, 13);
  EXPECT_EQ(t.wMinute, 7);
  EXPECT_EQ(t.wSecond, 9);
  EXPECT_EQ(t.wMilliseconds, 45);
  EXPECT_EQ(t.wYear, 0);
  // Whole days are dropped: three days and 61 s read as 00:01:01.
  LocalTime wrapped = TimeOfDayFields(86400000ull * 3 + 61000);
  EXPECT_EQ(wrapped.wHour, 0);
  EXPECT_EQ(wrapped.wMinute, 1);
  EXPECT_EQ(wrapped.wSecond, 1);
}

}  // namespace
