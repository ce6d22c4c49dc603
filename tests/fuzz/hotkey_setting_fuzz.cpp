// libFuzzer target: a hotkey value of section "Hotkeys" over any previous
// binding. The result is either no binding at all or a possible one (a key
// up to 254, a button up to 5) whose fields come from the text or, where the
// text has none, from the previous binding; its written text reads back as
// it; and a text of only blanks changes nothing that was possible.
#include <cstdlib>

#include "hotkeys/hotkey_settings.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

bool Same(const HotkeyEntry& a, const HotkeyEntry& b) {
  return a.modifiers == b.modifiers && a.virtualKey == b.virtualKey && a.mouseButton == b.mouseButton;
}

bool Possible(const HotkeyEntry& e) {
  return e.virtualKey <= kLastVirtualKey && e.mouseButton <= kLastMouseButton;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput input{data, size};
  HotkeyEntry previous{input.Take<uint16_t>(), input.Take<uint16_t>(), input.Take<uint16_t>()};
  std::string text = input.RestAsText();
  HotkeyEntry entry = ParseHotkeySetting(text.c_str(), previous);
  if (!Possible(entry)) {
    std::abort();
  }
  char written[kHotkeySettingSize];
  FormatHotkeySetting(entry, written);
  if (!Same(ParseHotkeySetting(written, HotkeyEntry{1, 2, 3}), entry)) {
    std::abort();
  }
  bool blank = text.find_first_not_of(" \t") == std::string::npos;
  if (blank && Possible(previous) && !Same(entry, previous)) {
    std::abort();
  }
  return 0;
}
