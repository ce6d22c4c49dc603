// Transparency and the digits-only mode: the main window's constant opacity,
// the per-pixel-alpha picture of the digits alone, the mouse tracking that
// brings the full window back, and the modeless transparency dialog.
#pragma once
#include <windows.h>

#include <cstdint>

#include "display/opacity.h"

// The digits-only picture: two 32-bit sections the size of the main window,
// kept while that size stays, so that a refresh allocates nothing.
struct LayeredPicture {
  HBITMAP colour;          // the digits in the text colour over black, then their alpha merged in
  HBITMAP mask;            // the same text in pure red: its coverage
  uint32_t* colourPixels;  // 0xAARRGGBB, bottom row first; what UpdateLayeredWindow is handed
  uint32_t* maskPixels;
  int width;
  int height;
};

extern TransparencyState transparencyState;  // owned by display/transparency.cpp
extern bool digitsOnlyActive;                // owned by display/transparency.cpp
extern HWND transparencyDialog;              // modeless, null while closed; owned by display/transparency.cpp
extern LayeredPicture layeredPicture;        // owned by display/transparency.cpp

void ApplyTransparency();
void ApplyDigitsOnly();
void EnterDigitsOnly();
void LeaveDigitsOnly();
// Draws displayText as the digits window would, into the layered picture
// of the whole main window, and shows it with per-pixel alpha.
void RenderLayered();
// Deletes the two sections; safe to call twice.
void ReleaseLayeredPicture();
// Creates the modeless dialog, owned by `owner`, and keeps it in
// transparencyDialog until it is destroyed.
void ShowTransparencyDialog(HWND owner);

// The digits window calls this for each WM_MOUSEMOVE. In digits-only mode
// such a movement can only come from the digits' visible pixels: the full
// window returns, and the digits window's TIMER_DIGITS_ONLY watches for the
// pointer leaving.
void OnDigitsMouseMove();
// The digits window's TIMER_DIGITS_ONLY: the mode comes back once the
// pointer has left the main window.
void OnDigitsOnlyTimer(HWND digits);
