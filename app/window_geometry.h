// Geometry of the window modes on plain rectangles: snapping to the work
// area while moving, the on-screen check after a move, the client layout and
// the minimum tracking size. Portable. Every distance and size here is laid
// down at 96 DPI and taken at the `dpi` of the window.
#pragma once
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

// The first-run rectangles: four draws of the random generator in the order
// XNormal, YNormal, XCompact, YCompact, and the two modes' sizes.
struct DefaultPlacement {
  int32_t xNormal, yNormal, xCompact, yCompact;
  int32_t wNormal, hNormal, wCompact, hCompact;
};
DefaultPlacement DefaultWindowPositions(int (*random)(), int32_t dpi);
