// The digits window "qolt_ib": the shown text, its off-screen picture and
// the fitting of the digit font to the drawing area.
#pragma once
#include <windows.h>

extern char displayText[32]; // the shown time text; owned by display/display.cpp
extern int drawingWidth;  // owned by display/display.cpp
extern int drawingHeight;  // owned by display/display.cpp

void CreateDigitsWindow(HWND parent);
void ResizeDrawingArea(int width, int height);
bool CheckTextWidth(int height, int width);
void RequestRepaint(int refit);
void RedrawAll();
void FitDigitFont(int height, int width);
