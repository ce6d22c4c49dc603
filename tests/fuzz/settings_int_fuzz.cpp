// libFuzzer target: the integer keys of the settings file. Any text reads as
// the number a plain reading of its optional sign and digits gives, held at
// the 32-bit ends; what the program writes reads back unchanged; and the
// keys held to a range ("Mode", "RefreshFreq") never leave it.
#include <cstdio>
#include <cstdlib>

#include "base/settings_values.h"
#include "engine/refresh_period.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

// The reading as the settings file means it, written the long way.
int32_t Reference(const std::string& text, int32_t fallback) {
  if (text.empty()) {
    return fallback;
  }
  size_t i = text.find_first_not_of(" \t");
  if (i == std::string::npos) {
    return 0;
  }
  bool negative = text[i] == '-';
  if (text[i] == '+' || text[i] == '-') {
    ++i;
  }
  __int128 value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    if (value > (static_cast<__int128>(1) << 40)) {
      value = static_cast<__int128>(1) << 40;  // far past either end
    }
  }
  value = negative ? -value : value;
  if (value > INT32_MAX) {
    return INT32_MAX;
  }
  if (value < INT32_MIN) {
    return INT32_MIN;
  }
  return static_cast<int32_t>(value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput input{data, size};
  int32_t fallback = input.Take<int32_t>();
  std::string text = input.RestAsText();
  int32_t value = ParseSettingInt(text.c_str(), fallback);
  if (value != Reference(text, fallback)) {
    std::abort();
  }
  // The writer's "%ld" text of any value reads back as that value.
  char written[12];
  std::snprintf(written, sizeof written, "%ld", static_cast<long>(value));
  if (ParseSettingInt(written, ~value) != value) {
    std::abort();
  }
  int32_t mode = SettingWithin(value, 0, 3, 0);
  if (mode < 0 || mode > 3 || (mode != value && mode != 0)) {
    std::abort();
  }
  int32_t freq = ParseRefreshFreq(text.c_str());
  if (freq < 1 || freq > 1000) {
    std::abort();
  }
  return 0;
}
