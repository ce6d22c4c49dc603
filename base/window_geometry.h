// Geometry of the window modes on plain rectangles: snapping to the work
// area while moving, the on-screen check after a move, the client layout and
// the minimum tracking size. Portable. Every distance and size here is laid
// down at 96 DPI and taken at the `dpi` of the window.
#pragma once
#include <cstddef>
#include <cstdint>

struct Rect {
  int32_t left;
  int32_t top;
  int32_t right;
  int32_t bottom;
};

struct Point {
  int32_t x;
  int32_t y;
};

// A proposed position (x, y) of a window cx by cy snaps to an edge of `work`
// when it lies within 9 pixels of it (at 96 DPI); left wins over right, top
// over bottom. The size never changes.
Point SnapToWorkArea(const Rect& work, int32_t x, int32_t y, int32_t cx, int32_t cy, int32_t dpi);

// After a move: a window touching or crossing an edge of `work` is pulled one
// pixel inside it. Returns false when nothing needs to move.
bool OnScreenPosition(const Rect& work, const Rect& window, Point* position);

// Where the digits window goes in the client area and how large the drawing
// area inside it is. `toolbarHeight` counts only in the normal mode.
struct ClientLayout {
  Rect digits;  // left, top, width in right, height in bottom
  int32_t drawingWidth;
  int32_t drawingHeight;
};
ClientLayout LayoutClientArea(bool compact, int32_t width, int32_t height, int32_t toolbarHeight, int32_t dpi);
// The margin around the digits and under the toolbar in the normal mode.
int32_t ClientMargin(int32_t dpi);

// The minimum tracking size of the main window.
Point MinimumTrackSize(bool compact, int32_t buttonWidth, int32_t buttonHeight, int32_t borderX, int32_t borderY,
                       int32_t captionHeight, int32_t dpi);

// The first-run places: four draws of the random generator in the order
// XNormal, YNormal, XCompact, YCompact.
struct DefaultPlacement {
  int32_t xNormal, yNormal, xCompact, yCompact;
};
DefaultPlacement DefaultWindowPositions(int (*random)(), int32_t dpi);

// The first run's size of the normal (620 x 160) or compact (156 x 28)
// window at `dpi`.
Point FirstRunWindowSize(bool compact, int32_t dpi);

// A window's rectangle as the settings file stores it: place and size.
struct StoredWindowRect {
  int32_t x;
  int32_t y;
  int32_t width;
  int32_t height;
};

// The sizes a window's start rectangle is held to, all in pixels.
struct StartSizes {
  Point minimum;   // the window's minimum tracking size
  Point maximum;   // the largest window the system makes
  Point firstRun;  // the size of a first run
};

// Whether `rect` shares a pixel with one of the `count` work areas.
bool MeetsAnyWorkArea(const Rect& rect, const Rect* workAreas, size_t count);

// Where a window starts from what the settings file stored, so that a
// damaged file cannot hide it: a width or height below the minimum (or
// beyond the maximum) becomes the first run's, and then a rectangle that
// meets none of the work areas moves to `firstRunPosition`, keeping its size.
// Other values are kept as they are. No sum overflows: a place or size past
// the 32-bit range is held at its ends.
Rect VisibleStartRect(const StoredWindowRect& stored, const StartSizes& sizes, Point firstRunPosition,
                      const Rect* workAreas, size_t count);
