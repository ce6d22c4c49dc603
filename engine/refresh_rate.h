// The display refresh rate: "Display"/"RefreshFreq" and its dialog.
#pragma once
#include <windows.h>

#include "engine/refresh_period.h"

// Reads "Display"/"RefreshFreq" (default 100) into RefreshFreq.
void LoadRefreshRate();
// Dialog 119: every move of its slider applies at once to a running display;
// Cancel puts the rate it opened with back.
void ShowRefreshRateDialog(HWND owner);
