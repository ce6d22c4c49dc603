// Time values, ticks and event stamps.
#include "base/time_base.h"

#include <cmath>

uint64_t ExtendTick(uint32_t tick32, uint64_t reference) {
  // The signed 32-bit distance from the reference's low half to the tick is
  // exact as long as the two are less than 2^31 ms apart, across any wrap.
  int32_t distance = static_cast<int32_t>(tick32 - static_cast<uint32_t>(reference));
  return reference + static_cast<uint64_t>(static_cast<int64_t>(distance));
}

uint64_t ToDisplayUnits(uint64_t ms, uint32_t decimalsAre, int32_t round) {
  // Double precision as the results list has always computed it: the unsigned
  // magnitude is kept for values with the top bit set.
  double product = static_cast<double>(ms) / 1000.0 * static_cast<double>(decimalsAre);
  double whole = std::floor(product);
  double fraction = product - whole;
  uint64_t units = whole >= 18446744073709551615.0 ? UINT64_MAX : static_cast<uint64_t>(whole);
  if ((round == 1 && fraction >= 0.5) || (round == 2 && fraction > 0.0)) {
    units += 1;
  }
  return units;
}

uint64_t ClockTimeOfDay(const LocalTime& t) {
  return ((static_cast<uint64_t>(t.wHour) * 60 + t.wMinute) * 60 + t.wSecond) * 1000 + t.wMilliseconds;
}

uint64_t ShownValue(uint64_t engineTime, bool running, int32_t mode, uint64_t now) {
  if (!running) {
    return engineTime;
  }
  return mode == ModeCountdown ? engineTime - now : engineTime + now;
}
