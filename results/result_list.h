// The rows of the results list in list order, the reference total of their
// percentages and the texts of their cells. Portable: the list view is
// virtual and asks results/results_window.cpp for a cell when it shows it.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "results/result_rows.h"
#include "results/results_text.h"

struct ResultList {
  std::vector<std::unique_ptr<ResultRecord>> rows;
  uint64_t reference;  // the percentage columns' reference total
};

extern ResultList resultList;  // owned by results/result_list.cpp, written only by its functions

int ResultRowCount();
ResultRecord* ResultRowAt(int row);  // null outside the list

// Appends a row for `time` computed on `basis` after the last one, with its
// "PC Time" text; the reference total the rows have with it.
uint64_t AppendResultRow(uint64_t time, const LocalTime* localTime, int live, const char* pcTime,
                         const RowBasis& basis);
// Units and gaps of every row again; the reference total they have then.
uint64_t RecomputeResultRows(const RowBasis& basis);
// False when there is no such row.
bool DeleteResultRow(int row);
void ClearResultRows();
void SetResultReference(uint64_t total);
// The comment, cut to kCommentSize - 1 characters; false when there is no such row.
bool SetResultRowComment(int row, const char* text);

// How a cell's numbers read. `timeText` writes the text of a time column's
// milliseconds (a time of day in the clock) into a buffer of kResultCellMax + 1
// bytes and returns it.
struct CellStyle {
  const char* (*timeText)(int64_t ms, char* buffer);
  char decimalSeparator;
  uint32_t decimalsAre;
};
// The text of `column` of `row`: written into `buffer` (kResultCellMax + 1
// bytes) or the row's own text; "" for a column the list does not have.
const char* ResultRowCellText(const ResultRecord& r, int row, int column, const CellStyle& style, char* buffer);
