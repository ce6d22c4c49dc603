// Reading the colour values of section "Colors".
#include "display/colour_values.h"

#include <cctype>
#include <cstdio>
#include <cstring>

namespace {

// One "%u": blanks, an optional sign, decimal digits. The value is kept
// modulo 256, which is all a component uses; a minus sign negates it as the
// unsigned conversion does. False when no digit follows.
bool ReadComponent(const char** text, uint32_t* value) {
  const char* p = *text;
  while (std::isspace(static_cast<unsigned char>(*p))) {
    ++p;
  }
  bool negative = false;
  if (*p == '+' || *p == '-') {
    negative = *p == '-';
    ++p;
  }
  if (*p < '0' || *p > '9') {
    return false;
  }
  uint32_t v = 0;
  while (*p >= '0' && *p <= '9') {
    v = (v * 10 + static_cast<uint32_t>(*p - '0')) & 0xFF;
    ++p;
  }
  *value = negative ? (0u - v) & 0xFF : v;
  *text = p;
  return true;
}

}  // namespace

bool ParseColourSetting(const char* text, uint32_t* colour) {
  if (std::strcmp(text, "default") == 0) {
    return false;
  }
  uint32_t rgb[3] = {0, 0, 0};
  const char* p = text;
  for (uint32_t& component : rgb) {
    if (!ReadComponent(&p, &component)) {
      break;
    }
  }
  *colour = rgb[0] | (rgb[1] << 8) | (rgb[2] << 16);
  return true;
}

void FormatColourSetting(bool own, uint32_t colour, char* out) {
  if (!own) {
    std::memcpy(out, "default", sizeof "default");
    return;
  }
  std::snprintf(out, kColourSettingTextSize, "%u %u %u", static_cast<unsigned>(colour & 0xFF),
                static_cast<unsigned>((colour >> 8) & 0xFF), static_cast<unsigned>((colour >> 16) & 0xFF));
}
