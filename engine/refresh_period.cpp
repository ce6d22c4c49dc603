// The display refresh rate and its timer period.
#include "engine/refresh_period.h"

#include "base/settings_values.h"

int32_t RefreshFreq = 100;

int32_t ParseRefreshFreq(const char* text) {
  int32_t freq = ParseSettingInt(text, 100);
  if (freq <= 0) {
    return 100;
  }
  return freq > 1000 ? 1000 : freq;
}

uint32_t RefreshPeriod() {
  // Held here too: the dialog only ever sets 1..100, but nothing may divide by 0.
  uint32_t freq = RefreshFreq < 1 ? 1u : static_cast<uint32_t>(RefreshFreq);
  return 1000u / freq;
}

void SetRefreshFreq(int32_t perSecond) {
  RefreshFreq = perSecond;
}
