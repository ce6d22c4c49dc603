// The display refresh rate and its timer period. Portable: the engine arms
// the refresh timer from it, the Win32 side reads it from the settings file
// and changes it in its dialog.
#pragma once
#include <cstdint>

extern int32_t RefreshFreq;  // refreshes a second, 1..1000; owned by engine/refresh_period.cpp

// "Display"/"RefreshFreq" from its text: absent or empty gives 100, and so
// do 0, negative and unreadable values, since the period divides by it;
// values above 1000 are held at 1000, so the period is never 0 ms.
int32_t ParseRefreshFreq(const char* text);

// 1000 / RefreshFreq whole milliseconds: 100 Hz 10 ms, 7 Hz 142 ms.
uint32_t RefreshPeriod();

// The rate from the settings file or its dialog.
void SetRefreshFreq(int32_t perSecond);
