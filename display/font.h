// The digit font: the embedded seven-segment face, section "Font", and the
// font dialog.
#pragma once
#include <windows.h>

void LoadFontSettings();
void SelectDigitalFont();
void ChooseDigitFont(HWND owner);
