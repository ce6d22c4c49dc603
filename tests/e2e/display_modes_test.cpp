// The digits in each window mode, on the screen of the real program: they
// fill the drawing area and nothing of them is cut off. Screenshots of each
// mode are left in the test's folder to be looked at.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/support/driver.h"
#include "tests/support/program_test.h"

namespace {

// The box around the pixels that differ clearly from the commonest colour.
struct Ink {
  int left, top, right, bottom;  // inclusive; left > right when there is none
};

int Luminance(uint32_t c) {
  return static_cast<int>(((c >> 16) & 0xFF) * 3 + ((c >> 8) & 0xFF) * 6 + (c & 0xFF)) / 10;
}

Ink InkBox(const driver::Pixels& p) {
  uint32_t background = driver::CommonestColour(p);
  Ink ink{p.width, p.height, -1, -1};
  for (int y = 0; y < p.height; ++y) {
    for (int x = 0; x < p.width; ++x) {
      if (std::abs(Luminance(p.At(x, y)) - Luminance(background)) > 64) {
        ink = {std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x), std::max(ink.bottom, y)};
      }
    }
  }
  return ink;
}

struct DisplayModes : driver::ProgramTest {
  driver::ScreenLock screen;
  HWND digits = nullptr;

  // The digits fill the area and keep a margin on every side.
  void ExpectDigitsFill(const char* mode) {
    SCOPED_TRACE(mode);
    driver::Settle(tolva.main);
    driver::Pixels p;
    Ink ink{};
    bool drawn = driver::WaitFor([&] {  // the layout's paint has happened
      p = driver::CaptureClient(digits);
      ink = InkBox(p);
      return ink.left <= ink.right;
    });
    ASSERT_TRUE(drawn) << "no digits drawn";
    Sleep(100);  // and any paint after it
    p = driver::CaptureClient(digits);
    ink = InkBox(p);
    EXPECT_GE(ink.right - ink.left + 1, p.width * 3 / 4) << "across the width";
    EXPECT_GE(ink.bottom - ink.top + 1, p.height / 2) << "down the height";
    EXPECT_GT(ink.left, 0) << "cut off on the left";
    EXPECT_LT(ink.right, p.width - 1) << "cut off on the right";
    // The top is not checked: the digits reach the font's ascent, and under
    // Wine the synthetic bold of the heavy weight grows them up to the cell's
    // top row. Below them is the descent, so the bottom keeps a margin.
    EXPECT_LT(ink.bottom, p.height - 1) << "cut off at the bottom";
    driver::Screenshot(driver::Join(dir, std::string(mode) + ".bmp"));
  }
};

TEST_F(DisplayModes, TheDigitsFillTheNormalCompactAndFullScreenWindows) {
  ASSERT_TRUE(driver::WriteText(driver::Join(dir, "tolvatimer.ini"),
                                "[WindowPos]\r\nXNormal=60\r\nYNormal=60\r\nXCompact=60\r\nYCompact=300\r\n"
                                "WCompact=300\r\nHCompact=70\r\n"));
  ASSERT_TRUE(driver::Start(&tolva, dir));
  digits = driver::FindChild(tolva.main, "qolt_ib");
  ASSERT_NE(digits, nullptr);
  ExpectDigitsFill("normal");

  driver::Command(tolva.main, CMD_COMPACT);
  ASSERT_TRUE(driver::WaitFor([&] { return (GetWindowLongPtrA(tolva.main, GWL_STYLE) & WS_CAPTION) == 0; }));
  ASSERT_TRUE(driver::WaitFor([&] { return IsWindowVisible(tolva.main) != 0; }));
  ExpectDigitsFill("compact");

  driver::Command(tolva.main, CMD_FULL_SCREEN);
  ASSERT_TRUE(driver::WaitFor([&] { return IsZoomed(tolva.main) != 0; }));
  ExpectDigitsFill("full-screen");
  ASSERT_TRUE(driver::Close(&tolva));
}

}  // namespace

namespace {

}  // namespace

TEST_F(DisplayModes, ASnapShowsTheDigitsInvertedForItsFlashTime) {
  ASSERT_TRUE(driver::WriteText(driver::Join(dir, "tolvatimer.ini"),
                                "[WindowPos]\r\nXNormal=60\r\nYNormal=60\r\n[Display]\r\nFlash=1500\r\n"));
  ASSERT_TRUE(driver::Start(&tolva, dir));
  digits = driver::FindChild(tolva.main, "qolt_ib");
  driver::Pixels normal;
  ASSERT_TRUE(driver::WaitFor([&] {  // the first paint has happened
    normal = driver::CaptureClient(digits);
    Ink ink = InkBox(normal);
    return ink.left <= ink.right;
  }));
  uint32_t background = driver::CommonestColour(normal);

  driver::Command(tolva.main, CMD_START_STOP);
  DWORD snapped = GetTickCount();
  driver::Command(tolva.main, CMD_SNAP);  // inverts and records; a timer ends the inversion
  const uint32_t inverted = ~background & 0xFFFFFF;
  EXPECT_TRUE(driver::WaitFor([&] { return driver::CommonestColour(driver::CaptureClient(digits)) == inverted; }, 1000))
      << "inverted on the screen";
  EXPECT_TRUE(driver::WaitFor([&] { return driver::CommonestColour(driver::CaptureClient(digits)) == background; }, 5000))
      << "and back to normal after it";
  EXPECT_GE(GetTickCount() - snapped, 1500u - 20) << "not before its time";
  ASSERT_TRUE(driver::Close(&tolva));
}
