// Transparency and the digits-only mode: the main window's constant opacity,
// the per-pixel-alpha picture of the digits alone, the mouse tracking that
// brings the full window back, and the modeless transparency dialog.
#pragma once
#include <windows.h>

#include "display/opacity.h"

extern TransparencyState transparencyState;  // owned by display/transparency.cpp
extern bool digitsOnlyActive;                // owned by display/transparency.cpp

void ApplyTransparency();
void ApplyDigitsOnly();
void EnterDigitsOnly();
void LeaveDigitsOnly();
void RenderLayered();
// Creates the modeless dialog, owned by `owner`, and keeps it in
// app.transparencyDialog until it is destroyed.
void ShowTransparencyDialog(HWND owner);

// The digits window calls this for each WM_MOUSEMOVE. In digits-only mode
// such a movement can only come from the digits' visible pixels: the full
// window returns, and main-window timer 4 watches for the pointer leaving.
void OnDigitsMouseMove();
