// The digits window "qolt_ib": the shown text and its off-screen picture.
#pragma once
#include <windows.h>

#include <cstdint>

#include "display/display_text.h"

extern HWND digitsWindow;   // "qolt_ib", a child of the main window; owned by display/display.cpp
extern int drawingWidth;   // the drawing area, from the layout; owned by display/display.cpp
extern int drawingHeight;  // owned by display/display.cpp
extern HDC digitsWindowDC; // the digits window's whole-window context; owned by display/display.cpp
// The off-screen picture's context, made and deleted by display/display.cpp,
// which selects the picture's bitmap into it. What else is selected has one
// writer each: the digit font display/digit_fit.cpp, the text colour
// display/colours.cpp; display/transparency.cpp draws the layered picture
// through it between SaveDC and RestoreDC.
extern HDC memoryDC;

// Registers "qolt_ib" and creates the digits window as a child of `parent`.
void CreateDigitsWindow(HWND parent);
// The layout placed the digits window: a new picture of that size, a new fit.
void ResizeDrawingArea(int width, int height);
// What a change of displayText's width asks of the main window.
struct TextWidthChange {
  bool resize;        // false: the fit holds or was made again, repaint now
  int measuredWidth;  // the new text's width, when `resize`
  int leftBy;         // how far the window's left edge moves right (fitted - measured)
};
// After a change of displayText in a drawing area `width` x `height`. A
// window that `keepsItsSize` (maximised, or not yet shown) fits the font
// again; any other keeps the digits' size and asks to be resized, which the
// layout's fit then follows.
TextWidthChange CheckTextWidth(int width, int height, bool keepsItsSize);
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
// Fits the digit font to the drawing area again; the whole picture is drawn anew.
void FitDigitFont(int width, int height);
void RenderDigits();
// Draws displayText centred in `rect` in memoryDC, or with `measureOnly`
// sets the rectangle's right and bottom to the text's extent.
void DrawDisplayText(RECT* rect, bool measureOnly);
