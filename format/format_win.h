// The Win32 side of the time format: the settings section, the locale's
// separators and clock text, the time format dialog.
#pragma once
#include <windows.h>
#include "base/time_base.h"

void LoadTimeFormat();
// The keys of "TimeFormat" the dialog changed in this run. False when a
// write failed.
bool WriteTimeFormatSettings();
void LoadLocaleSeparators();
const char* FormatClockTime(const LocalTime* localTime);
bool ShowTimeFormatDialog(HWND owner);
