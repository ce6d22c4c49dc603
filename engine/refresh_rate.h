// The display refresh rate: "Display"/"RefreshFreq" and its dialog.
#pragma once
#include <windows.h>
#include <cstdint>

extern int32_t RefreshFreq; // updates per second; owned by engine/refresh_rate.cpp

void LoadRefreshRate();
void ShowRefreshRateDialog(HWND owner);
