// The countdown options.
#include "engine/countdown_settings.h"

void ReadCountdownSettings() {}
void WriteCountdownSettings() {}
bool ShowCountdownOptions(HWND owner, uint64_t* startTime) { return false; }
