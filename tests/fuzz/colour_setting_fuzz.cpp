// libFuzzer target: a colour value of section "Colors". "default" is the
// system colour; any other text is a colour of three 8-bit components, and
// the program's own "%u %u %u" text of it reads back as it.
#include <cstdlib>

#include "display/colour_values.h"
#include "tests/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput input{data, size};
  std::string text = input.RestAsText();
  uint32_t colour = 0xDEADBEEF;
  bool own = ParseColourSetting(text.c_str(), &colour);
  if (!own) {
    if (text != "default" || colour != 0xDEADBEEF) {
      std::abort();
    }
    return 0;
  }
  if (colour > 0xFFFFFF) {
    std::abort();
  }
  char written[kColourSettingTextSize];
  FormatColourSetting(true, colour, written);
  uint32_t again = 0;
  if (!ParseColourSetting(written, &again) || again != colour) {
    std::abort();
  }
  return 0;
}
