// Section "Hotkeys" of the settings file as text.
#include "hotkeys/hotkey_settings.h"

#include <cstdint>
#include <cstdio>

const char kHotkeySection[] = "Hotkeys";
const char* const kHotkeySettingKeys[kHotkeyEntries] = {"StartStop", "Snap", "Reset", "Menu"};

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

// One unsigned decimal number of at most 16 bits at *p; moves *p past it.
bool ReadNumber(const char** p, uint16_t* value) {
  const char* s = *p;
  uint32_t n = 0;
  int digits = 0;
  while (*s >= '0' && *s <= '9') {
    n = n * 10 + static_cast<uint32_t>(*s - '0');
    if (n > 0xFFFF) {
      return false;
    }
    ++s;
    ++digits;
  }
  if (digits == 0) {
    return false;
  }
  *value = static_cast<uint16_t>(n);
  *p = s;
  return true;
}

}  // namespace

HotkeyEntry ParseHotkeySetting(const char* text, const HotkeyEntry& previous) {
  const HotkeyEntry unbound{0, 0, 0};
  uint16_t fields[3] = {previous.modifiers, previous.virtualKey, previous.mouseButton};
  const char* p = text;
  while (IsBlank(*p)) {
    ++p;
  }
  for (int i = 0; i < 3 && *p != '\0'; ++i) {
    if (i > 0) {
      if (!IsBlank(*p)) {
        return unbound;
      }
      while (IsBlank(*p)) {
        ++p;
      }
      if (*p == '\0') {
        break;  // blanks after the last number
      }
    }
    if (!ReadNumber(&p, &fields[i])) {
      return unbound;
    }
  }
  while (IsBlank(*p)) {
    ++p;
  }
  if (*p != '\0') {
    return unbound;
  }
  HotkeyEntry entry{fields[0], fields[1], fields[2]};
  if (entry.virtualKey > kLastVirtualKey) {
    entry.modifiers = 0;  // they belong to the key
    entry.virtualKey = 0;
  }
  if (entry.mouseButton > kLastMouseButton) {
    entry.mouseButton = MouseNone;
  }
  return entry;
}

void FormatHotkeySetting(const HotkeyEntry& entry, char* out) {
  std::snprintf(out, kHotkeySettingSize, "%u %u %u", static_cast<unsigned>(entry.modifiers),
                static_cast<unsigned>(entry.virtualKey), static_cast<unsigned>(entry.mouseButton));
}
