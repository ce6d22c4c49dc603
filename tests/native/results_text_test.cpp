// The results text builder: shown columns, tabs, line ends, bytes exactly.
#include "results/results_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Row = std::array<std::string, kResultColumns>;

std::string_view TableCell(void* context, int row, int column, char* buffer) {
  const auto& rows = *static_cast<const std::vector<Row>*>(context);
  // The cells come back by turns as the caller's text, written at the start
  // of the builder's buffer, and written at its end.
  const std::string& text = rows[row][column];
  size_t n = std::min<size_t>(text.size(), kResultCellMax);
  switch ((row + column) % 3) {
    case 0:
      return text;
    case 1:
      std::memcpy(buffer, text.data(), n);
      return {buffer, n};
    default:
      std::memcpy(buffer + kResultCellMax + 1 - n, text.data(), n);
      return {buffer + kResultCellMax + 1 - n, n};
  }
}

std::string Build(const std::vector<Row>& rows, const std::array<int32_t, kResultColumns>& widths) {
  TextBytes text = BuildResultsText(static_cast<int>(rows.size()), widths.data(), TableCell,
                                   const_cast<std::vector<Row>*>(&rows));
  EXPECT_EQ(text.bytes[text.size], '\0');
  return std::string(text.text());
}

const std::vector<Row> kRows = {
    {"1", "0:01.0", "25.0%", "0:01.0", "25.0%", "01/02/2024 10:00:00", "first"},
    {"2", "0:02.5", "62,5%", "0:01.5", "37,5%", "", ""},
    {"3", "0:04.0", "100.0%", "0:01.5", "37.5%", "01/02/2024 10:00:03", "x y"},
};
constexpr std::array<int32_t, kResultColumns> kAllShown = {25, 90, 55, 90, 55, 130, 200};

TEST(ResultsText, ColumnsAndRowsByTheTable) {
  const struct {
    const char* name;
    std::array<int32_t, kResultColumns> widths;
    std::string text;
  } cases[] = {
      {"all columns", kAllShown,
       "1\t0:01.0\t25.0%\t0:01.0\t25.0%\t01/02/2024 10:00:00\tfirst\r\n"
       "2\t0:02.5\t62,5%\t0:01.5\t37,5%\t\t\r\n"
       "3\t0:04.0\t100.0%\t0:01.5\t37.5%\t01/02/2024 10:00:03\tx y\r\n"},
      {"Time% hidden", {25, 90, 0, 90, 55, 130, 200},
       "1\t0:01.0\t0:01.0\t25.0%\t01/02/2024 10:00:00\tfirst\r\n"
       "2\t0:02.5\t0:01.5\t37,5%\t\t\r\n"
       "3\t0:04.0\t0:01.5\t37.5%\t01/02/2024 10:00:03\tx y\r\n"},
      {"N hidden", {0, 90, 55, 90, 55, 130, 200},
       "0:01.0\t25.0%\t0:01.0\t25.0%\t01/02/2024 10:00:00\tfirst\r\n"
       "0:02.5\t62,5%\t0:01.5\t37,5%\t\t\r\n"
       "0:04.0\t100.0%\t0:01.5\t37.5%\t01/02/2024 10:00:03\tx y\r\n"},
      {"only Comment", {0, 0, 0, 0, 0, 0, 200}, "first\r\n\r\nx y\r\n"},
      {"Comment and PC Time hidden", {25, 90, 55, 90, 55, 0, 0},
       "1\t0:01.0\t25.0%\t0:01.0\t25.0%\r\n"
       "2\t0:02.5\t62,5%\t0:01.5\t37,5%\r\n"
       "3\t0:04.0\t100.0%\t0:01.5\t37.5%\r\n"},
      {"every column hidden", {0, 0, 0, 0, 0, 0, 0}, "\r\n\r\n\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Build(kRows, c.widths), c.text);
  }
}

TEST(ResultsText, EmptyListIsTheEmptyText) { EXPECT_EQ(Build({}, kAllShown), ""); }

TEST(ResultsText, CellsAreCutAt127Characters) {
  std::string longText(200, 'c');
  longText[126] = 'E';
  std::vector<Row> rows = {{"1", longText, "", "", "", "", longText}};
  std::string cut = longText.substr(0, 127);
  EXPECT_EQ(Build(rows, kAllShown), "1\t" + cut + "\t\t\t\t\t" + cut + "\r\n");
}

// Cells of every length from 0 to 127 in rows of up to seven full cells: the
// text outgrows its first buffer many times over.
TEST(ResultsText, LongTextsKeepEveryByte) {
  std::vector<Row> rows;
  std::string expected;
  for (int r = 0; r < 300; ++r) {
    Row row;
    for (int c = 0; c < kResultColumns; ++c) {
      size_t length = r < 150 ? static_cast<size_t>(r * kResultColumns + c) % (kResultCellMax + 1) : kResultCellMax;
      row[c] = std::string(length, static_cast<char>('a' + (r + c) % 26));
      expected += (c > 0 ? "\t" : "") + row[c];
    }
    expected += "\r\n";
    rows.push_back(row);
  }
  EXPECT_EQ(Build(rows, kAllShown), expected);
}

TEST(ResultsText, BytesAbove127PassUnchanged) {
  std::vector<Row> rows = {{"1", "", "", "", "", "", "caf\xE9 \xFF"}};
  EXPECT_EQ(Build(rows, {0, 0, 0, 0, 0, 0, 1}), "caf\xE9 \xFF\r\n");
}

// A comment read from a file may hold any byte. Each control byte of it
// (0 to 31 and 127) becomes a space, at every place in comments of every
// length the builder looks at in its own ways; the other bytes pass.
TEST(ResultsText, ControlBytesOfACommentBecomeSpaces) {
  std::vector<int> controls = {127};
  for (int c = 0; c < 0x20; ++c) {
    controls.push_back(c);
  }
  std::vector<Row> rows;
  std::string expected;
  for (size_t length : {1, 2, 3, 4, 5, 7, 8, 9, 15, 16, 17, 24, 63, 127}) {
    for (size_t at = 0; at < length; ++at) {
      for (int c : controls) {
        Row row;
        row[0] = std::to_string(rows.size() + 1);
        row[6] = std::string(length, 'c');
        row[6][at] = static_cast<char>(c);
        rows.push_back(row);
        std::string blanked(length, 'c');
        blanked[at] = ' ';
        expected += row[0] + "\t" + blanked + "\r\n";
      }
    }
  }
  Row kept;
  kept[0] = "0";
  kept[6] = std::string("\x20\x7E\x80\x9F\xFF ~!", 8);
  rows.push_back(kept);
  expected += "0\t" + kept[6] + "\r\n";
  EXPECT_EQ(Build(rows, {25, 0, 0, 0, 0, 0, 200}), expected);
}

}  // namespace
