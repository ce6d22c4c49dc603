// The Win32 side of the time format.
#include "format/format_win.h"

void loadTimeFormat() {}
void loadLocaleSeparators() {}
const char* formatClockTime(const LocalTime* localTime) { return nullptr; }
bool ShowTimeFormatDialog(HWND owner) { return false; }
