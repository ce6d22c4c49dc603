// The system's colour scheme as the colour rules of base/colour_scheme.h read
// it, at the moment of asking: a change of the scheme needs no restart, only
// a repaint.
#pragma once
#include <windows.h>

#include "base/colour_scheme.h"

ColourScheme CurrentColourScheme();
// The colours `kind` is drawn in now.
TextColours SystemTextColours(SchemeText kind);
// Whether a message tells of a new colour scheme: the system colours
// changed, or high contrast went on or off.
bool IsSchemeChange(UINT message, WPARAM wParam);
// The window and its children painted again, frames too.
void RepaintForScheme(HWND window);
