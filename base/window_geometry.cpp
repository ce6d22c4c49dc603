// Geometry of the window modes on plain rectangles.
#include "base/window_geometry.h"

#include "base/dpi_scale.h"
#include "base/settings_values.h"

namespace {

bool Near(int32_t value, int32_t edge, int32_t reach) {
  // Strict on both sides: at 96 DPI 9 pixels away snaps, 10 does not.
  return edge - reach < value && value < edge + reach;
}

int32_t HeldSum(int32_t a, int32_t b) {
  return HeldToInt32(static_cast<int64_t>(a) + b);
}

// One side of a stored size: a length the window cannot have takes the
// first run's.
int32_t StartLength(int32_t stored, int32_t minimum, int32_t maximum, int32_t firstRun) {
  return SettingWithin(stored, minimum, maximum, firstRun);
}

}  // namespace

Point SnapToWorkArea(const Rect& work, int32_t x, int32_t y, int32_t cx, int32_t cy, int32_t dpi) {
  const int32_t reach = ScaleToDpi(10, dpi);
  Point p{x, y};
  if (Near(x, work.left, reach)) {
    p.x = work.left;
  } else if (Near(x + cx, work.right, reach)) {
    p.x = work.right - cx;
  }
  if (Near(y, work.top, reach)) {
    p.y = work.top;
  } else if (Near(y + cy, work.bottom, reach)) {
    p.y = work.bottom - cy;
  }
  return p;
}

bool OnScreenPosition(const Rect& work, const Rect& window, Point* position) {
  int32_t width = window.right - window.left;
  int32_t height = window.bottom - window.top;
  Point p{window.left, window.top};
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
  return p.x != window.left || p.y != window.top;
}

int32_t ClientMargin(int32_t dpi) {
  return ScaleToDpi(5, dpi);
}

ClientLayout LayoutClientArea(bool compact, int32_t width, int32_t height, int32_t toolbarHeight, int32_t dpi) {
  ClientLayout layout{};
  if (compact) {
    layout.drawingWidth = width - 2;
    layout.drawingHeight = height;
    layout.digits = {1, 0, layout.drawingWidth, layout.drawingHeight};
  } else {
    // Margins above, left and right of the digits and between them and the
    // toolbar; the static edge stays one pixel, as the system draws it.
    const int32_t margin = ClientMargin(dpi);
    layout.digits = {margin, margin, width - 2 * margin, height - toolbarHeight - 3 * margin};
    layout.drawingWidth = layout.digits.right - 2;
    layout.drawingHeight = layout.digits.bottom - 2;
  }
  return layout;
}

Point MinimumTrackSize(bool compact, int32_t buttonWidth, int32_t buttonHeight, int32_t borderX, int32_t borderY,
                       int32_t captionHeight, int32_t dpi) {
  if (compact) {
    return {ScaleToDpi(100, dpi), ScaleToDpi(5, dpi)};
  }
  // The button sizes and system metrics are the window's own already. The
  // four buttons (Start/Stop, Snap, Reset, "More...") keep room to spare.
  return {(buttonWidth + ScaleToDpi(10, dpi)) * 4 + 2 * borderX,
          buttonHeight + 2 * borderY + captionHeight + ScaleToDpi(65, dpi)};
}

DefaultPlacement DefaultWindowPositions(int (*random)(), int32_t dpi) {
  // The random part is scaled too: the window comes up in the same region
  // of the screen at every DPI.
  DefaultPlacement d;
  d.xNormal = ScaleToDpi(150 + (random() & 127), dpi);
  d.yNormal = ScaleToDpi(300 + (random() & 127), dpi);
  d.xCompact = ScaleToDpi(360 + (random() & 127), dpi);
  d.yCompact = ScaleToDpi(350 + (random() & 127), dpi);
  return d;
}

Point FirstRunWindowSize(bool compact, int32_t dpi) {
  return compact ? Point{ScaleToDpi(156, dpi), ScaleToDpi(28, dpi)} : Point{ScaleToDpi(620, dpi), ScaleToDpi(160, dpi)};
}

bool MeetsAnyWorkArea(const Rect& rect, const Rect* workAreas, size_t count) {
  if (rect.left >= rect.right || rect.top >= rect.bottom) {
    return false;  // an empty rectangle has no pixel to share
  }
  for (size_t i = 0; i < count; ++i) {
    const Rect& work = workAreas[i];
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
  if (!MeetsAnyWorkArea(rect, workAreas, count)) {
    rect = {firstRunPosition.x, firstRunPosition.y, HeldSum(firstRunPosition.x, size.x),
            HeldSum(firstRunPosition.y, size.y)};
  }
  return rect;
}
