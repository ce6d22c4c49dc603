// Pixels off the screen: the whole screen or a window's client area, BMP
// files of them to look at when a test fails, and one-colour backdrops to
// take them over.
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/driver_input.h"  // ScreenLock

namespace driver {

// Pixels as 0x00RRGGBB, top row first.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> rgb;
  uint32_t At(int x, int y) const { return rgb[static_cast<size_t>(y) * width + x]; }
};
using Pixels = Picture;

// The whole screen.
Picture CaptureScreen();
// A window's client area as it is on the screen. Waits (up to 20 s) until no
// other window covers it, then captures it.
Picture CaptureClient(HWND window);
// The part of `picture` inside `area`, clipped to the picture.
Picture Crop(const Picture& picture, const RECT& area);
// The colour most pixels of the picture have (mostly its background).
uint32_t CommonestColour(const Picture& picture);
// Writes a picture as a 24-bit BMP file (to look at when a test fails).
bool SavePicture(const Picture& picture, const std::string& path);
// A screenshot of the whole screen as a 24-bit BMP file.
bool Screenshot(const std::string& path);

// A 32-bit DIB section of width x height, top row first, for `dc`; its
// pixels at *bits. The caller deletes it.
HBITMAP CreateTopDownBitmap(HDC dc, int width, int height, void** bits);

// A borderless window of one colour, for screenshots over a known
// background. It has a thread of its own that keeps it painted while the
// test waits: what a window above it uncovers is drawn again at once.
struct Backdrop {
  HWND window = nullptr;
  HANDLE thread = nullptr;
  DWORD threadId = 0;
};
bool ShowBackdrop(Backdrop* backdrop, const RECT& rect, COLORREF colour, bool topmost = false);
void CloseBackdrop(Backdrop* backdrop);

}  // namespace driver
