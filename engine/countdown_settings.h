// The countdown options: section "Countdown" and the options dialog.
#pragma once
#include <windows.h>
#include <cstdint>

void ReadCountdownSettings();
void WriteCountdownSettings();
bool ShowCountdownOptions(HWND owner, uint64_t* startTime);
