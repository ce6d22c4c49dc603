// The digit font.
#include "display/font.h"

void LoadFontSettings() {}
void SelectDigitalFont() {}
void ChooseDigitFont(HWND owner) {}
