// Geometry of the window modes on plain rectangles.
#include "app/window_geometry.h"

#include "app/settings_values.h"

namespace {

bool Near(int32_t value, int32_t edge) {
  // Strict on both sides: 9 pixels away snaps, 10 does not.
  return edge - 10 < value && value < edge + 10;
}

// The addition is done in 64 bits, so a stored position near the int32_t limit cannot overflow
// before HeldToInt32 narrows the sum.
int32_t HeldSum(int32_t a, int32_t b) {
  return HeldToInt32(static_cast<int64_t>(a) + b);
}

// One side of a stored size: a length the window cannot have takes the
// first run's.
int32_t StartLength(int32_t stored, int32_t minimum, int32_t maximum, int32_t firstRun) {
  return SettingWithin(stored, minimum, maximum, firstRun);
}

}  // namespace

Point SnapToWorkArea(const Rect& work, int32_t x, int32_t y, int32_t cx, int32_t cy) {
  Point p{x, y};
  if (Near(x, work.left)) {
    p.x = work.left;
  } else if (Near(x + cx, work.right)) {
    // The far edge is what snaps, so the width is taken off again: with work.right 1920, cx 400
    // and x 1515, the right edge 1915 is near and x becomes 1520.
    p.x = work.right - cx;
  }
  if (Near(y, work.top)) {
    p.y = work.top;
  } else if (Near(y + cy, work.bottom)) {
    p.y = work.bottom - cy;
  }
  return p;
}

bool OnScreenPosition(const Rect& work, const Rect& window, Point* position) {
  int32_t width = window.right - window.left;
  int32_t height = window.bottom - window.top;
  Point p{window.left, window.top};
  // Touching counts as crossing: a left edge equal to work.left moves to work.left + 1.
  if (window.left <= work.left) {
    p.x = work.left + 1;
  } else if (window.right >= work.right) {
    p.x = work.right - width - 1;
  }
  if (window.top <= work.top) {
    p.y = work.top + 1;
  } else if (window.bottom >= work.bottom) {
    p.y = work.bottom - height - 1;
  }
  *position = p;
  // `position` is filled in either way; on false it holds the window's own corner.
  return p.x != window.left || p.y != window.top;
}

ClientLayout LayoutClientArea(bool compact, int32_t width, int32_t height, int32_t toolbarHeight) {
  ClientLayout layout{};
  if (compact) {
    layout.drawingWidth = width - 2;
    layout.drawingHeight = height;
    layout.digits = {1, 0, layout.drawingWidth, layout.drawingHeight};
  } else {
    // A 300 by 200 client with a toolbar height of 40 gives a drawing area of 288 by 143 inside a
    // digits window of 290 by 145.
    layout.drawingWidth = width - 12;
    layout.drawingHeight = height - toolbarHeight - 17;
    // The drawing area plus the one-pixel static edge on each side.
    layout.digits = {5, 5, width - 10, height - toolbarHeight - 15};
  }
  return layout;
}

Point MinimumTrackSize(bool compact, int32_t buttonWidth, int32_t buttonHeight, int32_t borderX, int32_t borderY,
                       int32_t captionHeight) {
  if (compact) {
    return {100, 5};
  }
  return {(buttonWidth + 10) * 3 + 2 * borderX, buttonHeight + 2 * borderY + captionHeight + 65};
}

DefaultPlacement DefaultWindowPositions(int (*random)()) {
  DefaultPlacement d;
  // The mask keeps 0 to 127, so this lands in 150 to 277. Separate statements fix the order of the
  // draws.
  d.xNormal = 150 + (random() & 127);
  d.yNormal = 300 + (random() & 127);
  d.xCompact = 360 + (random() & 127);
  d.yCompact = 350 + (random() & 127);
  return d;
}

bool MeetsAnyWorkArea(const Rect& rect, const Rect* workAreas, size_t count) {
  // Without this test a zero-width rectangle lying inside a work area would pass the comparisons
  // below.
  if (rect.left >= rect.right || rect.top >= rect.bottom) {
    return false;  // an empty rectangle has no pixel to share
  }
  for (size_t i = 0; i < count; ++i) {
    const Rect& work = workAreas[i];
    // Strict comparisons ask for a shared pixel: a rectangle starting at 1920 misses a work area
    // ending at 1920, one starting at 1919 meets it.
    if (rect.left < work.right && work.left < rect.right && rect.top < work.bottom && work.top < rect.bottom) {
      return true;
    }
  }
  return false;
}

Rect VisibleStartRect(const StoredWindowRect& stored, const StartSizes& sizes, Point firstRunPosition,
                      const Rect* workAreas, size_t count) {
  Point size{StartLength(stored.width, sizes.minimum.x, sizes.maximum.x, sizes.firstRun.x),
             StartLength(stored.height, sizes.minimum.y, sizes.maximum.y, sizes.firstRun.y)};
  Rect rect{stored.x, stored.y, HeldSum(stored.x, size.x), HeldSum(stored.y, size.y)};
  // Only the position falls back here; the size settled above is kept. With no work areas the
  // first-run position is always taken.
  if (!MeetsAnyWorkArea(rect, workAreas, count)) {
    rect = {firstRunPosition.x, firstRunPosition.y, HeldSum(firstRunPosition.x, size.x),
            HeldSum(firstRunPosition.y, size.y)};
  }
  return rect;
}
