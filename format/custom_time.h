// Entering a time in hours, minutes, seconds and fractions: the four fields
// with their up-down controls, on any dialog that carries them (the custom
// time dialog and the countdown options), and the custom time dialog.
#pragma once
#include <windows.h>

#include <cstdint>

// Sets the up-down ranges for the current time format and disables the
// fields of units it does not show.
void SetupTimeFields(HWND dialog);
// Puts a value into the shown fields as the display would show it.
void ShowTimeFields(HWND dialog, int64_t value);
// The value of the four fields, each read as an unsigned number, for OK:
// false, with a message naming the field and the largest number it can hold
// and the focus on that field, when the time is beyond the largest the
// fields take.
bool ReadCheckedTimeFields(HWND dialog, uint64_t* value);

// The modal custom time dialog over `value`; true when it ended with OK,
// which has stored the entered value.
bool ShowCustomTimeDialog(HWND owner, uint64_t* value);

// The dialog's procedure, for the in-process tests that host it modeless.
INT_PTR CALLBACK CustomTimeProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
