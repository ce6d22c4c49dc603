// The Win32 side of the time format: the settings section, the locale's
// separators and clock text, the time format dialog.
#pragma once
#include <windows.h>
#include "base/time_base.h"

void loadTimeFormat();
void loadLocaleSeparators();
const char* formatClockTime(const LocalTime* localTime);
bool ShowTimeFormatDialog(HWND owner);
