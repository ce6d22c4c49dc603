// Section "Hotkeys" of the settings file as text: one binding is three
// unsigned decimal numbers, "modifiers virtualKey mouseButton". Portable.
#pragma once
#include <cstddef>

#include "hotkeys/hotkey_match.h"

extern const char kHotkeySection[];                       // "Hotkeys"
extern const char* const kHotkeySettingKeys[kHotkeyEntries];  // "StartStop", "Snap", "Reset", "Menu"

// A binding's text: up to three numbers of 16 bits separated by blanks, in
// the order "modifiers virtualKey mouseButton". A field the text does not
// supply keeps its value in `previous`, so "0 120" binds F9 alone and leaves
// the button as it was. Anything else (a sign, other characters, a fourth
// number, a number past 16 bits) reads as no binding at all (0 0 0): a
// half-read binding would otherwise fire on a key or button the user never
// chose. A key above 254 or a button above 5 is no key or button of any
// machine: only that half goes, so "6 120 7" is still Ctrl+Alt+F9, and
// "6 300 3" still the right button.
HotkeyEntry ParseHotkeySetting(const char* text, const HotkeyEntry& previous);

constexpr size_t kHotkeySettingSize = 18;  // "65535 65535 65535" and the NUL
void FormatHotkeySetting(const HotkeyEntry& entry, char* out);
