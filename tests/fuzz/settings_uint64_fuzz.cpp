// libFuzzer target: the 64-bit time keys ("LastTime", "StartTime"). Leading
// blanks, then unsigned decimal digits held at 2^64 - 1; the written text of
// any value is at most 20 digits and reads back as that value.
#include <cstdlib>
#include <cstring>

#include "base/settings_values.h"
#include "tests/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput input{data, size};
  std::string text = input.RestAsText();
  size_t i = text.find_first_not_of(" \t");
  unsigned __int128 expected = 0;
  for (; i != std::string::npos && i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    expected = expected * 10 + static_cast<unsigned>(text[i] - '0');
    if (expected > UINT64_MAX) {
      expected = UINT64_MAX;
    }
  }
  uint64_t value = ParseSettingUint64(text.c_str());
  if (value != static_cast<uint64_t>(expected)) {
    std::abort();
  }
  char written[21];
  std::memset(written, 'x', sizeof written);
  FormatSettingUint64(value, written);
  if (std::memchr(written, '\0', sizeof written) == nullptr || ParseSettingUint64(written) != value) {
    std::abort();
  }
  return 0;
}
