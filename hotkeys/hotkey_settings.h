// Section "Hotkeys" of the settings file as text: one binding is three
// unsigned decimal numbers, "modifiers virtualKey mouseButton". Portable.
#pragma once
#include <cstddef>

#include "hotkeys/hotkey_match.h"

extern const char kHotkeySection[];                       // "Hotkeys"
extern const char* const kHotkeySettingKeys[kHotkeyEntries];  // "StartStop", "Snap", "Reset", "Menu"

// A binding's text. Anything but three numbers of 16 bits, separated by
// blanks, or a key above 254 or a button above 5, reads as no binding at
// all (0 0 0): a half-read or impossible binding would otherwise fire on a
// key or button the user never chose.
HotkeyEntry ParseHotkeySetting(const char* text);

constexpr size_t kHotkeySettingSize = 18;  // "65535 65535 65535" and the NUL
void FormatHotkeySetting(const HotkeyEntry& entry, char* out);
