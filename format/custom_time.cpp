// Entering a time in hours, minutes, seconds and fractions.
#include "format/custom_time.h"

bool ShowCustomTimeDialog(HWND owner, uint64_t* value) { return false; }
