// The results rows: the record behind each row and its arithmetic (display
// units, gaps, the percentages' reference total and texts). Portable.
#pragma once
#include <cstddef>
#include <cstdint>

#include "base/time_base.h"

constexpr size_t kCommentSize = 128;  // 127 characters and the terminator

// One per row of the results list, owned by its row: allocated when the row
// is added, freed when the list deletes the row.
struct ResultRecord {
  int32_t live;           // non-zero: taken while the engine ran (a yellow row)
  uint64_t time;          // elapsed, remaining, or the time of day in ms
  uint64_t units;         // ToDisplayUnits(time)
  int64_t gap;            // display units since the row before
  int32_t hasLocalTime;   // 1: localTime holds the moment's wall-clock time
  LocalTime localTime;
  char comment[kCommentSize];
  char pcTime[32];        // the "PC Time" cell, formatted when the row is made
};

// What the rows' numbers depend on besides their times.
struct RowBasis {
  int32_t mode;          // EngineMode
  uint64_t startUnits;   // ToDisplayUnits(StartTime)
  uint32_t decimalsAre;  // display units a second
  int32_t round;         // RoundMode
};

// Sets `units` and `gap` of a row from its time; `previous` is the row before
// or none. The first row counts from a countdown's start (else from 0); a
// countdown's gaps are positive while the remaining time falls; in the clock
// a row taken past midnight after the one before counts a day on.
void ComputeRow(ResultRecord* row, const ResultRecord* previous, const RowBasis& basis);

// The total the percentage columns refer to: a countdown's start, otherwise
// the units of the last row (0 for an empty list).
uint64_t ReferenceTotal(const RowBasis& basis, const ResultRecord* last);

// The gap in milliseconds, truncated toward zero.
int64_t GapMilliseconds(int64_t gap, uint32_t decimalsAre);

// "%.1f%%" of value × 100 ÷ reference (0 when the reference is 0), with the
// first '.' replaced by `decimalSeparator`. `out` holds at least 32 bytes.
void FormatUnitsPercent(uint64_t units, uint64_t reference, char decimalSeparator, char* out);
void FormatGapPercent(int64_t gap, uint64_t reference, char decimalSeparator, char* out);

// The hour, minute, second and millisecond fields of a time of day in ms;
// a value of a day or more goes round the clock. Date fields are 0.
LocalTime TimeOfDayFields(uint64_t ms);
