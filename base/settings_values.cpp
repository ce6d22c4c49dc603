// Reading the value texts of the settings file.
#include "base/settings_values.h"

#include <cctype>
#include <cstring>

namespace {

// Turns setting texts into numbers and 64-bit numbers back into text, with no shared state. The
// number readers skip leading blanks, stop at the first character that is no digit and hold at the
// range's end instead of wrapping. ParseSettingInt sums in 64 bits and leaves the narrowing to
// HeldToInt32.
bool IsSpace(char c) { return c == ' ' || c == '\t'; }

}  // namespace

int32_t ParseSettingInt(const char* text, int32_t fallback) {
  if (text == nullptr || *text == '\0') {
    return fallback;
  }
  const char* p = text;
  while (IsSpace(*p)) {
    ++p;
  }
  bool negative = false;
  if (*p == '+' || *p == '-') {
    negative = *p == '-';
    ++p;
  }
  int64_t value = 0;
  while (*p >= '0' && *p <= '9') {
    // Past 2^31 further digits are only skipped: the result is held at an end anyway, and the sum
    // cannot overflow.
    if (value <= INT64_C(0x80000000)) {
      value = value * 10 + (*p - '0');
    }
    ++p;
  }
  return HeldToInt32(negative ? -value : value);
}

int32_t HeldToInt32(int64_t value) {
  if (value > INT32_MAX) {
    return INT32_MAX;
  }
  if (value < INT32_MIN) {
    return INT32_MIN;
  }
  return static_cast<int32_t>(value);
}

int32_t SettingWithin(int32_t value, int32_t lowest, int32_t highest, int32_t fallback) {
  return value >= lowest && value <= highest ? value : fallback;
}

int32_t ParseSettingYesNo(const char* text, int32_t fallback) {
  if (text == nullptr) {
    return fallback;
  }
  char head[4] = {};
  // The zeroed fourth character ends the text: "Yesterday" reads 1, "nothing" is cut to "not" and
  // gives the fallback.
  std::strncpy(head, text, 3);
  for (char& c : head) {
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  if (std::strcmp(head, "yes") == 0) {
    return 1;
  }
  if (std::strcmp(head, "no") == 0) {
    return 0;
  }
  return fallback;
}

uint64_t ParseSettingUint64(const char* text) {
  if (text == nullptr) {
    return 0;
  }
  const char* p = text;
  while (IsSpace(*p)) {
    ++p;
  }
  uint64_t value = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    unsigned digit = static_cast<unsigned>(*p - '0');
    // Tested before multiplying, which could wrap: after 1844674407370955161 a 5 still fits, a 6
    // returns UINT64_MAX.
    if (value > (UINT64_MAX - digit) / 10) {
      return UINT64_MAX;
    }
    value = value * 10 + digit;
  }
  return value;
}

void FormatSettingUint64(uint64_t value, char* out) {
  char digits[21];
  int n = 0;
  // Lowest digit first, turned round below; the body runs once even for 0.
  do {
    digits[n++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  for (int i = 0; i < n; ++i) {
    out[i] = digits[n - 1 - i];
  }
  out[n] = '\0';
}
