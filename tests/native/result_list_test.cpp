// The results list's rows in list order and their cells' texts.
#include "results/result_list.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

const RowBasis kStopwatch{ModeStopwatch, 0, 100, 0};  // hundredths, rounded down

// A time column's text that shows which milliseconds the cell asked for.
const char* MsText(int64_t ms, char* buffer) {
  // The size counts the terminating zero, so even the longest cell fits the kResultCellMax + 1
  // bytes that Cell() provides.
  std::snprintf(buffer, kResultCellMax + 1, "ms=%lld", static_cast<long long>(ms));
  return buffer;
}

class ResultListTest : public ::testing::Test {
 protected:
  // The rows live outside the fixture and outlast a test, so they are cleared on both sides: no
  // test sees rows left by another.
  void SetUp() override { ClearResultRows(); }
  void TearDown() override { ClearResultRows(); }
  std::string Cell(int row, int column, char separator = '.') {
    char buffer[kResultCellMax + 1];
    // The row must exist, because ResultRowAt gives null past the end and it is dereferenced here
    // unchecked. The text is copied into the string before the buffer goes away.
    return ResultRowCellText(*ResultRowAt(row), row, column, CellStyle{MsText, separator, 100}, buffer);
  }
};

TEST_F(ResultListTest, RowsCountFromTheRowBeforeAndADeletedRowsNeighbourTakesItsGap) {
  EXPECT_EQ(AppendResultRow(1000, nullptr, 1, "", kStopwatch), 100u);
  EXPECT_EQ(AppendResultRow(2500, nullptr, 1, "", kStopwatch), 250u);
  EXPECT_EQ(AppendResultRow(4000, nullptr, 0, "", kStopwatch), 400u);
  ASSERT_EQ(ResultRowCount(), 3);
  // Gaps are in the basis's units, not milliseconds: 2500 ms and 1000 ms are 250 and 100
  // hundredths, which leaves 150.
  EXPECT_EQ(ResultRowAt(1)->gap, 150);
  EXPECT_EQ(ResultRowAt(2)->live, 0);

  EXPECT_FALSE(DeleteResultRow(3));
  EXPECT_FALSE(DeleteResultRow(-1));
  EXPECT_TRUE(DeleteResultRow(1));
  // With the middle row gone, the last one counts from the first: 400 - 100 = 300.
  EXPECT_EQ(RecomputeResultRows(kStopwatch), 400u);
  ASSERT_EQ(ResultRowCount(), 2);
  EXPECT_EQ(ResultRowAt(1)->time, 4000u);
  EXPECT_EQ(ResultRowAt(1)->gap, 300);
  EXPECT_EQ(ResultRowAt(2), nullptr);
}

TEST_F(ResultListTest, EveryColumnReadsItsValue) {
  LocalTime moment{2027, 1, 1, 4, 3, 2, 1, 0};
  AppendResultRow(1000, nullptr, 1, "", kStopwatch);
  // The 400 returned by the append becomes the 100 % mark. Row 1 is then 400 of 400, and its gap
  // of 300 is 75 %.
  SetResultReference(AppendResultRow(4000, &moment, 1, "04.01.2027 03:02:01", kStopwatch));
  ASSERT_TRUE(SetResultRowComment(1, "lap"));
  EXPECT_EQ(ResultRowAt(1)->hasLocalTime, 1);
  EXPECT_EQ(ResultRowAt(1)->localTime.wHour, 3);
  const struct {
    int column;
    const char* text;
  } cases[] = {
      {0, "2"},       {1, "ms=4000"},
      {2, "100,0%"},  {3, "ms=3000"},
      {4, "75,0%"},   {5, "04.01.2027 03:02:01"},
      {6, "lap"},     {7, ""},
      {-1, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Cell(1, c.column, ','), c.text) << "column " << c.column;
  }
}

TEST_F(ResultListTest, LongTextsAreCutToTheirFields) {
  const std::string longText(300, 'x');
  AppendResultRow(1000, nullptr, 1, longText.c_str(), kStopwatch);
  EXPECT_EQ(std::string(ResultRowAt(0)->pcTime), longText.substr(0, sizeof ResultRecord{}.pcTime - 1));
  ASSERT_TRUE(SetResultRowComment(0, longText.c_str()));
  EXPECT_EQ(std::string(ResultRowAt(0)->comment), longText.substr(0, kCommentSize - 1));
  EXPECT_FALSE(SetResultRowComment(1, "none"));
}

}  // namespace
