// Reading the value texts of the settings file. Portable: the Win32 settings
// store reads each value as text and converts it here, so every key means the
// same on Windows and under Wine.
#pragma once
#include <cstdint>

// An integer key: an optional sign and decimal digits at the start of the
// text; text that does not start with a number reads 0. An empty value (or an
// absent key, which the caller reads as empty) gives `fallback`. Values beyond
// the 32-bit range are held at its ends.
int32_t ParseSettingInt(const char* text, int32_t fallback);

// A 64-bit sum or reading held within the 32-bit range, at its ends.
int32_t HeldToInt32(int64_t value);

// A value of a key that has only the values `lowest` to `highest`: any
// other reads as `fallback`.
int32_t SettingWithin(int32_t value, int32_t lowest, int32_t highest, int32_t fallback);

// A yes/no key: only the first three characters count, because the value is
// read into a four-character buffer; "Yes" is 1 and "No" 0 in any letter
// case, any other text gives `fallback`.
int32_t ParseSettingYesNo(const char* text, int32_t fallback);

// A 64-bit time key ("LastTime", "StartTime"): unsigned decimal digits at the
// start of the text, no digits 0. A number past 2^64 - 1 is held there.
uint64_t ParseSettingUint64(const char* text);

// Unsigned decimal text of a 64-bit value; `out` holds at least 21 bytes.
void FormatSettingUint64(uint64_t value, char* out);
