// The display refresh rate.
#include "engine/refresh_rate.h"

int32_t RefreshFreq = 100;  // updates per second

void LoadRefreshRate() {}
void ShowRefreshRateDialog(HWND owner) {}
