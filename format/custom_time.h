// Entering a time in hours, minutes, seconds and fractions: the four fields
// with their up-down controls and the custom time dialog.
#pragma once
#include <windows.h>
#include <cstdint>

bool ShowCustomTimeDialog(HWND owner, uint64_t* value);
