// The system's colour scheme.
#include "base/system_colours.h"

// Reads the scheme afresh at each call and keeps no copy, so once IsSchemeChange reports a change,
// RepaintForScheme is enough for drawing code that asks SystemTextColours to get the new colours.
ColourScheme CurrentColourScheme() {
  HIGHCONTRASTA contrast{};
  contrast.cbSize = sizeof contrast;
  // A failed query counts as high contrast off.
  bool on = SystemParametersInfoA(SPI_GETHIGHCONTRAST, sizeof contrast, &contrast, 0) &&
            (contrast.dwFlags & HCF_HIGHCONTRASTON) != 0;
  return {on,
          GetSysColor(COLOR_WINDOW),
          GetSysColor(COLOR_WINDOWTEXT),
          GetSysColor(COLOR_BTNFACE),
          GetSysColor(COLOR_BTNTEXT),
          GetSysColor(COLOR_HIGHLIGHT),
          GetSysColor(COLOR_HIGHLIGHTTEXT),
          GetSysColor(COLOR_HOTLIGHT),
          GetSysColor(COLOR_GRAYTEXT)};
}

TextColours SystemTextColours(SchemeText kind) {
  return SchemeTextColours(kind, CurrentColourScheme());
}

bool IsSchemeChange(UINT message, WPARAM wParam) {
  return message == WM_SYSCOLORCHANGE || (message == WM_SETTINGCHANGE && wParam == SPI_SETHIGHCONTRAST);
}

void RepaintForScheme(HWND window) {
  // Only marks the areas as due; the painting follows with later paint messages.
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}
