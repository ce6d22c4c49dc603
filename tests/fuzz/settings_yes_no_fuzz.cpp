// libFuzzer target: the yes/no keys. Only the first three characters count:
// "yes" in any case is 1, "no" alone in any case is 0, anything else is the
// key's default.
#include <cctype>
#include <cstdlib>

#include "base/settings_values.h"
#include "tests/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput input{data, size};
  int32_t fallback = input.Take<int32_t>();
  std::string text = input.RestAsText();
  std::string head = text.substr(0, 3);
  for (char& c : head) {
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  int32_t expected = head == "yes" ? 1 : (head == "no" ? 0 : fallback);
  if (ParseSettingYesNo(text.c_str(), fallback) != expected) {
    std::abort();
  }
  return 0;
}
