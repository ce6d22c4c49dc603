// The results rows' arithmetic.
#include "results/result_rows.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr uint64_t kDayMs = 86400000;

void FormatPercent(double percent, char decimalSeparator, char* out) {
  std::snprintf(out, 32, "%.1f%%", percent);
  if (char* point = std::strchr(out, '.')) {
    *point = decimalSeparator;
  }
}

}  // namespace

void ComputeRow(ResultRecord* row, const ResultRecord* previous, const RowBasis& basis) {
  uint64_t before = previous ? previous->units : basis.mode == ModeCountdown ? basis.startUnits : 0;
  row->units = ToDisplayUnits(row->time, basis.decimalsAre, basis.round);
  // Unsigned difference read as signed: the same wrap the engine's values have.
  uint64_t difference = basis.mode == ModeCountdown ? before - row->units : row->units - before;
  row->gap = static_cast<int64_t>(difference);
  if (basis.mode == ModeClock && row->gap < 0) {
    row->gap += static_cast<int64_t>(86400) * basis.decimalsAre;
  }
}

uint64_t ReferenceTotal(const RowBasis& basis, const ResultRecord* last) {
  if (basis.mode == ModeCountdown) {
    return basis.startUnits;
  }
  return last ? last->units : 0;
}

int64_t GapMilliseconds(int64_t gap, uint32_t decimalsAre) {
  if (decimalsAre == 0) {
    return 0;
  }
  // 128 bits: gap × 1000 must not overflow on the way.
  return static_cast<int64_t>(static_cast<__int128>(gap) * 1000 / decimalsAre);
}

void FormatUnitsPercent(uint64_t units, uint64_t reference, char decimalSeparator, char* out) {
  double percent = reference == 0 ? 0.0 : static_cast<double>(units) * 100.0 / static_cast<double>(reference);
  FormatPercent(percent, decimalSeparator, out);
}

void FormatGapPercent(int64_t gap, uint64_t reference, char decimalSeparator, char* out) {
  double percent = reference == 0 ? 0.0 : static_cast<double>(gap) * 100.0 / static_cast<double>(reference);
  FormatPercent(percent, decimalSeparator, out);
}

LocalTime TimeOfDayFields(uint64_t ms) {
  ms %= kDayMs;
  LocalTime t{};
  t.wHour = static_cast<uint16_t>(ms / 3600000);
  t.wMinute = static_cast<uint16_t>(ms / 60000 % 60);
  t.wSecond = static_cast<uint16_t>(ms / 1000 % 60);
  t.wMilliseconds = static_cast<uint16_t>(ms % 1000);
  return t;
}
