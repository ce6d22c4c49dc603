// Reading the colour values of section "Colors". Portable.
#pragma once
#include <cstdint>

// A "Background" or "Digits" value. "default" (exactly, in lower case) means
// the system colour: returns false and leaves `colour` alone. Anything else
// is read as three unsigned numbers red, green, blue the way "%u %u %u"
// reads them: reading stops at the first component that is missing or not a
// number, and it and those after it are 0. Each number counts modulo 256.
// Returns true with `colour` = 0x00BBGGRR.
bool ParseColourSetting(const char* text, uint32_t* colour);

// The text of a "Background" or "Digits" value: "default" for the system
// colour (`own` false), else "%u %u %u" of red, green, blue. `out` holds at
// least kColourSettingTextSize bytes.
constexpr unsigned kColourSettingTextSize = 12;
void FormatColourSetting(bool own, uint32_t colour, char* out);
