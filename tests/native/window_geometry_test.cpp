// Snapping, the on-screen check and the client layout on plain rectangles.
#include "app/window_geometry.h"

#include "app/dpi_scale.h"

#include <gtest/gtest.h>

namespace {

const Rect kWork{0, 0, 1280, 994};  // a primary monitor's work area above a taskbar

}  // namespace

TEST(SnapToWorkArea, SnapsWithinNinePixels) {
  struct Case {
    Rect work;
    int32_t x, y, cx, cy;
    Point expected;
  } cases[] = {
      {kWork, 9, 300, 620, 160, {0, 300}},            // 9 from the left snaps
      {kWork, 10, 300, 620, 160, {10, 300}},          // 10 does not
      {kWork, -9, 300, 620, 160, {0, 300}},           // just outside snaps too
      {kWork, 651, 300, 620, 160, {660, 300}},        // right edge 1271: 9 from 1280
      {kWork, 650, 300, 620, 160, {650, 300}},        // right edge 1270: 10 away
      {kWork, 400, 5, 620, 160, {400, 0}},            // top
      {kWork, 400, 826, 620, 160, {400, 834}},        // bottom edge 986: 8 from 994
      {kWork, 5, 5, 1275, 990, {0, 0}},               // left wins over right, top over bottom
      {{-1280, 0, 0, 1024}, -1275, 300, 620, 160, {-1280, 300}},  // a monitor left of the primary
      {{-1280, 0, 0, 1024}, -900, 300, 620, 160, {-900, 300}},
  };
  for (const Case& c : cases) {
    Point p = SnapToWorkArea(c.work, c.x, c.y, c.cx, c.cy, kBaseDpi);
    EXPECT_EQ(p.x, c.expected.x) << c.x << "," << c.y;
    EXPECT_EQ(p.y, c.expected.y) << c.x << "," << c.y;
  }
}

TEST(OnScreenPosition, PullsTheWindowOnePixelInside) {
  struct Case {
    Rect work;
    Rect window;
    bool moves;
    Point expected;
  } cases[] = {
      {kWork, {200, 300, 820, 460}, false, {200, 300}},
      {kWork, {0, 300, 620, 460}, true, {1, 300}},            // snapped exactly on the edge
      {kWork, {-50, -20, 570, 140}, true, {1, 1}},
      {kWork, {700, 900, 1320, 1060}, true, {659, 833}},      // crosses right and bottom
      {kWork, {-10, -10, 1500, 1100}, true, {1, 1}},          // larger than the work area
      {{-1280, 0, 0, 1024}, {-1000, 300, -380, 460}, false, {-1000, 300}},  // keeps a negative position
      {{-1280, 0, 0, 1024}, {-1290, 300, -670, 460}, true, {-1279, 300}},
  };
  for (const Case& c : cases) {
    Point p{};
    EXPECT_EQ(OnScreenPosition(c.work, c.window, &p), c.moves) << c.window.left << "," << c.window.top;
    EXPECT_EQ(p.x, c.expected.x) << c.window.left << "," << c.window.top;
    EXPECT_EQ(p.y, c.expected.y) << c.window.left << "," << c.window.top;
  }
}

TEST(LayoutClientArea, LeavesFivePixelMarginsInTheNormalMode) {
  ClientLayout normal = LayoutClientArea(false, 604, 122, 22, kBaseDpi);
  EXPECT_EQ(normal.digits.left, 5);
  EXPECT_EQ(normal.digits.top, 5);
  EXPECT_EQ(normal.digits.right, 594);   // width
  EXPECT_EQ(normal.digits.bottom, 85);   // height
  EXPECT_EQ(normal.drawingWidth, 592);
  EXPECT_EQ(normal.drawingHeight, 83);

  ClientLayout compact = LayoutClientArea(true, 150, 22, 22, kBaseDpi);
  EXPECT_EQ(compact.digits.left, 1);
  EXPECT_EQ(compact.digits.top, 0);
  EXPECT_EQ(compact.drawingWidth, 148);
  EXPECT_EQ(compact.drawingHeight, 22);
}

TEST(MinimumTrackSize, FollowsTheToolbarButtons) {
  Point normal = MinimumTrackSize(false, 60, 22, 1, 1, 19, kBaseDpi);
  EXPECT_EQ(normal.x, 212);
  EXPECT_EQ(normal.y, 108);
  Point compact = MinimumTrackSize(true, 60, 22, 1, 1, 19, kBaseDpi);
  EXPECT_EQ(compact.x, 100);
  EXPECT_EQ(compact.y, 5);
}

TEST(DefaultWindowPositions, DrawsFourNumbersInTableOrder) {
  static int draws[] = {0, 127, 128, 1000};
  static int next = 0;
  next = 0;
  DefaultPlacement d = DefaultWindowPositions([] { return draws[next++]; }, kBaseDpi);
  EXPECT_EQ(next, 4);
  EXPECT_EQ(d.xNormal, 150);
  EXPECT_EQ(d.yNormal, 427);
  EXPECT_EQ(d.xCompact, 360);           // 128 & 127 = 0
  EXPECT_EQ(d.yCompact, 350 + (1000 & 127));
}
