// The digit font: the embedded seven-segment face "QOLT Digital", section
// "Font", and the font dialog.
#pragma once
#include <windows.h>

extern LOGFONTA DigitLogFont;  // the digits' font; height and width set by the fit; owned by display/font.cpp

// Reads section "Font" into DigitLogFont.
void LoadFontSettings();
// The keys of "Font" that a font command changed in this run. False when a
// write failed.
bool WriteFontSettings();
// DigitLogFont becomes the embedded digital font (height and width kept).
void SelectDigitalFont();
// Command 40015: the digital font, as the user's choice.
void UseDigitalFont();
// Adds the embedded font (resource 107) to the process's private fonts.
void LoadDigitFontResource();
// The font dialog; true when the user pressed OK and DigitLogFont changed.
bool ChooseDigitFont(HWND owner);
