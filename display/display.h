// The digits window "qolt_ib": the shown text, its off-screen picture and
// the fitting of the digit font to the drawing area.
#pragma once
#include <windows.h>

#include <cstdint>

#include "display/display_text.h"

extern int drawingWidth;   // the drawing area, from the layout; owned by display/display.cpp
extern int drawingHeight;  // owned by display/display.cpp
extern HDC digitsWindowDC; // the digits window's whole-window context; owned by display/display.cpp
extern HDC memoryDC;       // the off-screen picture, digit font and text colour; owned by display/display.cpp

// Registers "qolt_ib" and creates the digits window as a child of `parent`.
void CreateDigitsWindow(HWND parent);
// The layout placed the digits window: a new picture of that size, a new fit.
void ResizeDrawingArea(int width, int height);
// After a change of displayText: true when the caller should repaint now,
// false when the main window is being resized and the layout repaints.
bool CheckTextWidth(int height, int width);
// Level 1: the picture changed and is drawn again; 0: only copied again.
void RequestRepaint(int level);
// New text whose first `firstChanged` characters stayed: only the part of
// the picture from there on is drawn again and copied to the screen, at once.
void RequestTextRepaint(int firstChanged);
// Pixels between the digits window's corner and its drawing area: the
// normal mode's one-pixel static edge, none in the compact mode.
int DigitsEdge();
// Accessibility tools read the shown text as the digits window's text
// (WM_GETTEXT); this tells them it changed (EVENT_OBJECT_NAMECHANGE), at
// most once a second while `paced`, and only when it differs from what they
// were last told.
void AnnounceTextChange(bool paced);
// The picture and the main window with its frame and children, redrawn.
void RedrawAll();
void FitDigitFont(int height, int width);
void CreateDigitFont(int height, int width);
void RenderDigits();
// Draws displayText centred in `rect` in memoryDC, or with `measureOnly`
// sets the rectangle's right and bottom to the text's extent.
void DrawDisplayText(RECT* rect, bool measureOnly);
