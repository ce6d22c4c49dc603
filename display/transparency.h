// Transparency and the digits-only mode.
#pragma once
#include <windows.h>

extern bool digitsOnlyActive;  // owned by display/transparency.cpp

void ApplyDigitsOnly();
void EnterDigitsOnly();
void LeaveDigitsOnly();
void RenderLayered();
void ShowTransparencyDialog(HWND owner);
