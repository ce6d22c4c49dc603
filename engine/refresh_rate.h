// The display refresh rate's dialog; "Display"/"RefreshFreq" is read with
// its section (app/shell_settings.cpp).
#pragma once
#include <windows.h>

#include "engine/refresh_period.h"

// Set once the dialog's OK left another rate than it opened with: the exit
// save writes "RefreshFreq" only then. Owned by engine/refresh_rate.cpp.
extern bool RefreshFreqChanged;

// Dialog 119: every move of its slider applies at once to a running display;
// Cancel puts the rate it opened with back.
void ShowRefreshRateDialog(HWND owner);
