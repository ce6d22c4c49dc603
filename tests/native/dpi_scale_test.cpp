// Every size that is laid down at 96 DPI, at 96, 120, 144 and 192 DPI.
#include "base/dpi_scale.h"

#include <gtest/gtest.h>

#include "base/window_geometry.h"

namespace {

const int32_t kDpis[4] = {96, 120, 144, 192};

int ZeroDraw() { return 0; }

// The window 620 x 160 at 150 % display scaling is 930 x 240, and so on.
// Each row reads the size the way the program does.
struct ScaledSize {
  const char* name;
  int32_t (*at)(int32_t dpi);
  int32_t expected[4];  // at kDpis
};

const Rect kWork{0, 0, 4000, 3000};

const ScaledSize kSizes[] = {
    {"first-run width", [](int32_t dpi) { return FirstRunWindowSize(false, dpi).x; }, {620, 775, 930, 1240}},
    {"first-run height", [](int32_t dpi) { return FirstRunWindowSize(false, dpi).y; }, {160, 200, 240, 320}},
    {"first-run left, least", [](int32_t dpi) { return DefaultWindowPositions(ZeroDraw, dpi).xNormal; },
     {150, 188, 225, 300}},
    {"first-run left, most",
     [](int32_t dpi) { return DefaultWindowPositions([] { return 127; }, dpi).xNormal; }, {277, 346, 416, 554}},
    {"first-run top, least", [](int32_t dpi) { return DefaultWindowPositions(ZeroDraw, dpi).yNormal; },
     {300, 375, 450, 600}},
    {"compact width", [](int32_t dpi) { return FirstRunWindowSize(true, dpi).x; }, {156, 195, 234, 312}},
    {"compact height", [](int32_t dpi) { return FirstRunWindowSize(true, dpi).y; }, {28, 35, 42, 56}},
    {"compact left, least", [](int32_t dpi) { return DefaultWindowPositions(ZeroDraw, dpi).xCompact; },
     {360, 450, 540, 720}},
    // The farthest left edge that still snaps to the work area's left.
    {"snapping distance",
     [](int32_t dpi) {
       int32_t x = 0;
       while (SnapToWorkArea(kWork, x + 1, 500, 300, 100, dpi).x == 0) {
         ++x;
       }
       return x;
     },
     {9, 12, 14, 19}},
    {"compact minimum width", [](int32_t dpi) { return MinimumTrackSize(true, 0, 0, 0, 0, 0, dpi).x; },
     {100, 125, 150, 200}},
    {"compact minimum height", [](int32_t dpi) { return MinimumTrackSize(true, 0, 0, 0, 0, 0, dpi).y; }, {5, 6, 8, 10}},
    // Buttons of 0 pixels and no borders leave the laid-down parts alone.
    {"normal minimum width", [](int32_t dpi) { return MinimumTrackSize(false, 0, 0, 0, 0, 0, dpi).x; },
     {40, 52, 60, 80}},
    {"normal minimum height", [](int32_t dpi) { return MinimumTrackSize(false, 0, 0, 0, 0, 0, dpi).y; },
     {65, 81, 98, 130}},
    {"margin around the digits", [](int32_t dpi) { return LayoutClientArea(false, 1000, 500, 0, dpi).digits.left; },
     {5, 6, 8, 10}},
    {"room the margins take from the height",
     [](int32_t dpi) { return 500 - LayoutClientArea(false, 1000, 500, 0, dpi).digits.bottom; }, {15, 18, 24, 30}},
    {"toolbar images", ToolbarImageSize, {16, 16, 24, 32}},
    {"toolbar separator", [](int32_t dpi) { return ScaleToDpi(20, dpi); }, {20, 25, 30, 40}},
    {"results window width", [](int32_t dpi) { return ScaleToDpi(700, dpi); }, {700, 875, 1050, 1400}},
    {"results column N", [](int32_t dpi) { return ScaleToDpi(25, dpi); }, {25, 31, 38, 50}},
};

}  // namespace

TEST(DpiScale, EverySizeAtEachDpi) {
  for (const ScaledSize& size : kSizes) {
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(size.at(kDpis[i]), size.expected[i]) << size.name << " at " << kDpis[i] << " DPI";
    }
  }
}

TEST(DpiScale, RoundsHalvesAwayFromZeroAndTakesAFailedQueryAs96) {
  EXPECT_EQ(ScaleToDpi(1, 144), 2);    // 1.5
  EXPECT_EQ(ScaleToDpi(-1, 144), -2);
  EXPECT_EQ(ScaleToDpi(3, 120), 4);    // 3.75
  EXPECT_EQ(ScaleToDpi(620, 0), 620);
  EXPECT_EQ(ScaleToDpi(620, -5), 620);
}

TEST(DpiScale, ADpiBetweenImageSizesTakesTheSmaller) {
  EXPECT_EQ(ToolbarImageSize(143), 16);
  EXPECT_EQ(ToolbarImageSize(168), 24);
  EXPECT_EQ(ToolbarImageSize(191), 24);
  EXPECT_EQ(ToolbarImageSize(288), 32);
}
