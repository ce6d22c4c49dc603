// Snapping, the on-screen check and the client layout on plain rectangles.
#include "base/window_geometry.h"

#include "base/dpi_scale.h"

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
  EXPECT_EQ(normal.x, 282);  // the four buttons and their separator fit: 4 x 60 + 20 < 280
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

TEST(VisibleStartRect, KeepsWhatCanBeSeenAndReplacesTheRest) {
  // Two monitors side by side; the work areas leave out a taskbar.
  const Rect work[] = {{0, 0, 1280, 994}, {1280, 0, 2560, 1024}};
  const StartSizes sizes{{212, 108}, {2572, 1036}, {620, 160}};
  const Point firstRun{200, 350};
  struct Case {
    const char* what;
    StoredWindowRect stored;
    Rect expected;
  } cases[] = {
      {"valid", {300, 200, 500, 140}, {300, 200, 800, 340}},
      {"on the second monitor", {1500, 100, 620, 160}, {1500, 100, 2120, 260}},
      {"one pixel in the work area", {-619, 993, 620, 160}, {-619, 993, 1, 1153}},
      {"the minimum itself", {300, 200, 212, 108}, {300, 200, 512, 308}},
      {"zero width", {300, 200, 0, 300}, {300, 200, 920, 500}},
      {"negative height", {300, 200, 500, -5}, {300, 200, 800, 360}},
      {"narrower than the minimum", {300, 200, 211, 300}, {300, 200, 920, 500}},
      {"lower than the minimum", {300, 200, 500, 107}, {300, 200, 800, 360}},
      {"overflowing width", {300, 200, INT32_MAX, 300}, {300, 200, 920, 500}},
      {"larger than any window", {300, 200, 500, 1037}, {300, 200, 800, 360}},
      {"left of every monitor", {-2000, 200, 620, 160}, {200, 350, 820, 510}},
      {"just off the right", {2560, 200, 620, 160}, {200, 350, 820, 510}},
      {"in the taskbar only", {300, 995, 620, 160}, {200, 350, 820, 510}},
      {"overflowing place", {INT32_MAX, INT32_MAX, 620, 160}, {200, 350, 820, 510}},
      {"most negative place", {INT32_MIN, INT32_MIN, 620, 160}, {200, 350, 820, 510}},
      {"all junk", {INT32_MIN, 0, 0, INT32_MIN}, {200, 350, 820, 510}},
  };
  for (const Case& c : cases) {
    Rect r = VisibleStartRect(c.stored, sizes, firstRun, work, 2);
    EXPECT_EQ(r.left, c.expected.left) << c.what;
    EXPECT_EQ(r.top, c.expected.top) << c.what;
    EXPECT_EQ(r.right, c.expected.right) << c.what;
    EXPECT_EQ(r.bottom, c.expected.bottom) << c.what;
  }
  // With no monitor known, every rectangle goes to the first run's place.
  Rect none = VisibleStartRect({300, 200, 500, 140}, sizes, firstRun, work, 0);
  EXPECT_EQ(none.left, 200);
  EXPECT_EQ(none.right, 700);
}

TEST(MeetsAnyWorkArea, NeedsOneSharedPixel) {
  const Rect work[] = {{0, 0, 1280, 994}};
  EXPECT_TRUE(MeetsAnyWorkArea({1279, 993, 1300, 1000}, work, 1));
  EXPECT_FALSE(MeetsAnyWorkArea({1280, 0, 1300, 100}, work, 1));  // touching is not meeting
  EXPECT_FALSE(MeetsAnyWorkArea({-20, 0, 0, 100}, work, 1));
  EXPECT_FALSE(MeetsAnyWorkArea({10, 10, 10, 100}, work, 1));     // an empty rectangle
}
