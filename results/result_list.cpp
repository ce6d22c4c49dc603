// The rows of the results list and the texts of their cells.
#include "results/result_list.h"

#include <charconv>
#include <cstring>

// Keeps the rows in list order and hands out the text of their cells. Adding or recomputing rows
// returns the reference total but does not store it: the percentages follow only once the caller
// passes it to SetResultReference. Each row is its own allocation, so a pointer to it survives
// other rows coming and going.
ResultList resultList{};

int ResultRowCount() { return static_cast<int>(resultList.rows.size()); }

ResultRecord* ResultRowAt(int row) {
  if (row < 0 || static_cast<size_t>(row) >= resultList.rows.size()) {
    return nullptr;
  }
  return resultList.rows[static_cast<size_t>(row)].get();
}

uint64_t AppendResultRow(uint64_t time, const LocalTime* localTime, int live, const char* pcTime,
                         const RowBasis& basis) {
  auto r = std::make_unique<ResultRecord>();
  r->live = live;
  r->time = time;
  int count = ResultRowCount();
  // Runs before the row is pushed, while the last row is still the previous one, and needs `time`
  // set.
  ComputeRow(r.get(), count > 0 ? ResultRowAt(count - 1) : nullptr, basis);
  if (localTime != nullptr) {
    r->hasLocalTime = 1;
    r->localTime = *localTime;
  }
  std::strncpy(r->pcTime, pcTime, sizeof r->pcTime - 1);
  uint64_t total = ReferenceTotal(basis, r.get());
  resultList.rows.push_back(std::move(r));
  return total;
}

uint64_t RecomputeResultRows(const RowBasis& basis) {
  ResultRecord* previous = nullptr;
  // Goes from first to last because each gap is taken from the previous row's new units.
  for (const auto& r : resultList.rows) {
    ComputeRow(r.get(), previous, basis);
    previous = r.get();
  }
  return ReferenceTotal(basis, previous);
}

// The next row keeps its gap to the deleted one until RecomputeResultRows runs.
bool DeleteResultRow(int row) {
  if (ResultRowAt(row) == nullptr) {
    return false;
  }
  resultList.rows.erase(resultList.rows.begin() + row);
  return true;
}

void ClearResultRows() { resultList.rows.clear(); }

void SetResultReference(uint64_t total) { resultList.reference = total; }

bool SetResultRowComment(int row, const char* text) {
  ResultRecord* r = ResultRowAt(row);
  if (r == nullptr) {
    return false;
  }
  // `text` may be the row's own comment, and strncpy must not copy a buffer onto itself.
  if (text != r->comment) {
    std::strncpy(r->comment, text, kCommentSize - 1);
    r->comment[kCommentSize - 1] = '\0';
  }
  return true;
}

const char* ResultRowCellText(const ResultRecord& r, int row, int column, const CellStyle& style, char* buffer) {
  switch (column) {
    case 0:
      *std::to_chars(buffer, buffer + kResultCellMax, row + 1).ptr = '\0';
      return buffer;
    case 1:
      return style.timeText(static_cast<int64_t>(r.time), buffer);
    case 2:
      FormatUnitsPercent(r.units, resultList.reference, style.decimalSeparator, buffer);
      return buffer;
    case 3:
      return style.timeText(GapMilliseconds(r.gap, style.decimalsAre), buffer);
    case 4:
      FormatGapPercent(r.gap, resultList.reference, style.decimalSeparator, buffer);
      return buffer;
    case 5:
      // This text and the comment live in the row, not in `buffer`, and go when the row is
      // deleted.
      return r.pcTime;
    case 6:
      return r.comment;
    default:
      return "";
  }
}
