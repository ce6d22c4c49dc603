// The results rows' arithmetic.
#include "results/result_rows.h"

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

constexpr uint64_t kDayMs = 86400000;

// Ten times the magnitude of `value`, rounded to the nearest whole number
// from its exact binary value, as printf's "%.1f" rounds. False where that
// takes more: halves (the C libraries break such ties by rules of their
// own), magnitudes from 10^15 on, infinities and NaNs.
bool NearestTenths(double value, uint64_t* tenths) {
  uint64_t bits = std::bit_cast<uint64_t>(value) & ~(uint64_t{1} << 63);
  if (!(std::bit_cast<double>(bits) < 1e15)) {
    return false;
  }
  // The magnitude is mantissa × 2^-shift exactly; below 10^15 < 2^50, the
  // shift is at least 3.
  uint64_t biased = bits >> 52, mantissa = bits & ((uint64_t{1} << 52) - 1);
  int shift = biased == 0 ? 1074 : 1075 - static_cast<int>(biased);
  if (biased != 0) {
    mantissa |= uint64_t{1} << 52;
  }
  uint64_t ten = mantissa * 10;  // below 2^57
  if (shift > 57) {
    *tenths = 0;  // less than half a tenth
    return true;
  }
  uint64_t half = uint64_t{1} << (shift - 1);
  uint64_t rest = ten & ((half << 1) - 1);
  if (rest == half) {
    return false;
  }
  *tenths = (ten >> shift) + (rest > half ? 1 : 0);
  return true;
}

// "%.1f%%" of `percent` with the first '.' replaced by the separator. The
// tenths are written here, exactly as the C library would print them; only
// ties and very large values go through it. A list of many rows shows two
// of these per row.
void FormatPercent(double percent, char decimalSeparator, char* out) {
  uint64_t tenths;
  if (!NearestTenths(percent, &tenths)) {
    std::snprintf(out, 32, "%.1f%%", percent);
    if (char* point = std::strchr(out, '.')) {
      *point = decimalSeparator;
    }
    return;
  }
  char digits[20];
  char* at = digits + sizeof digits;
  uint64_t whole = tenths / 10;
  do {
    *--at = static_cast<char>('0' + whole % 10);
    whole /= 10;
  } while (whole != 0);
  if (std::signbit(percent)) {
    *--at = '-';  // printf keeps the sign of a negative value shown as 0.0
  }
  size_t length = static_cast<size_t>(digits + sizeof digits - at);
  std::memcpy(out, at, length);
  out[length] = decimalSeparator;
  out[length + 1] = static_cast<char>('0' + tenths % 10);
  out[length + 2] = '%';
  out[length + 3] = '\0';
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
