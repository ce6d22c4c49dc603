// The DPI a window is drawn at, asked of the system at run time.
#pragma once
#include <windows.h>

#include <cstdint>

// GetDpiForWindow where user32 has it (Windows 10 1607 and later, Wine),
// else the screen's LOGPIXELSY, which older systems scale every window by.
int32_t WindowDpi(HWND window);

// A system metric (a border, the caption's height) at `dpi`:
// GetSystemMetricsForDpi where user32 has it, else at the system's DPI.
int SystemMetricForDpi(int index, int32_t dpi);

// `base` (a font made for the system's DPI, a stock font, say) made again
// for `dpi`; null when `dpi` is the system's, and `base` serves as it is.
// The caller owns the font.
HFONT FontForDpi(HFONT base, int32_t dpi);

// The icon-title font (the toolbar's text) as the system gives it at `dpi`:
// SystemParametersInfoForDpi where user32 has it, else at the system's DPI.
// False when no description could be had.
bool IconTitleFontForDpi(int32_t dpi, LOGFONTA* font);

// The caption font as the system gives it at `dpi`, likewise.
bool CaptionFontForDpi(int32_t dpi, LOGFONTA* font);

// Widens `dialog` where its caption's text would not fit at the dialog's
// DPI, its controls moved to keep their places about its middle.
void WidenToCaption(HWND dialog);
