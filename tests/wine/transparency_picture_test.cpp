// The digits-only picture in process, read from the section that is handed
// to UpdateLayeredWindow (Xvfb shows no per-pixel-alpha window): the display's
// own digits in its colours, flashing and the lap's complement included, the
// alpha taken from the coverage mask, and the sections kept between renderings.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <vector>

#include "app/app.h"
#include "app/main_window.h"
#include "app/window_modes.h"
#include "base/handles.h"
#include "base/settings.h"
#include "display/colours.h"
#include "display/display.h"
#include "display/transparency.h"
#include "tests/wine/fresh_settings.h"

namespace {

const COLORREF kBackground = RGB(255, 255, 255);
const COLORREF kDigits = RGB(0, 160, 0);

// The bounds of some pixels, inclusive.
struct Bounds {
  int left = -1;
  int top = -1;
  int right = -1;
  int bottom = -1;
  void Add(int x, int y) {
    left = left < 0 ? x : std::min(left, x);
    top = top < 0 ? y : std::min(top, y);
    right = std::max(right, x);
    bottom = std::max(bottom, y);
  }
  bool operator==(const Bounds& o) const {
    return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
  }
};

std::ostream& operator<<(std::ostream& out, const Bounds& b) {
  return out << "(" << b.left << ", " << b.top << ") to (" << b.right << ", " << b.bottom << ")";
}

// 0x00RRGGBB, as 32-bit section pixels hold a colour.
uint32_t PixelOf(COLORREF c) {
  return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

class LayeredPictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetProgramInstance(GetModuleHandleA(nullptr));
    UseFreshSettingsFile("tolva-layered");
    WritePrivateProfileStringA("Colors", "Background", "255 255 255", SettingsPath);
    WritePrivateProfileStringA("Colors", "Digits", "0 160 0", SettingsPath);
    ASSERT_TRUE(CreateMainWindow());
    lstrcpyA(displayText, "88:88");
    SetCompactMode(0, true);
    SetWindowPos(MainWindowHandle(), nullptr, 100, 100, 400, 160, SWP_NOZORDER | SWP_SHOWWINDOW);
  }
  void TearDown() override {
    StopFlashing();
    digitsOnlyActive = false;
    transparencyState = {};
    DestroyWindow(MainWindowHandle());
    app = AppState{};
    SetMainWindowHandle(nullptr);
    displayText[0] = '\0';
    DeleteFileA(SettingsPath);
  }

  // The drawing area within the main window's picture.
  RECT TextRectangle() const {
    RECT main;
    RECT digits;
    GetWindowRect(MainWindowHandle(), &main);
    GetWindowRect(digitsWindow, &digits);
    OffsetRect(&digits, -main.left, -main.top);
    InflateRect(&digits, -DigitsEdge(), -DigitsEdge());
    return digits;
  }

  // The ink of the digits window's own picture: what is not background.
  Bounds NormalInk() const {
    RenderDigits();
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = drawingWidth;
    info.bmiHeader.biHeight = -drawingHeight;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    std::vector<uint32_t> pixels(static_cast<size_t>(drawingWidth) * drawingHeight);
    HBITMAP bitmap = static_cast<HBITMAP>(GetCurrentObject(memoryDC, OBJ_BITMAP));
    GetDIBits(memoryDC, bitmap, 0, drawingHeight, pixels.data(), &info, DIB_RGB_COLORS);
    Bounds ink;
    for (int y = 0; y < drawingHeight; ++y) {
      for (int x = 0; x < drawingWidth; ++x) {
        if ((pixels[static_cast<size_t>(y) * drawingWidth + x] & 0xFFFFFF) != PixelOf(kBackground)) {
          ink.Add(x, y);
        }
      }
    }
    return ink;
  }
};

}  // namespace

TEST_F(LayeredPictureTest, TheDigitsShowInTheDisplaysColoursWithTheirAlphaFromTheMask) {
  Bounds normal = NormalInk();
  ASSERT_GE(normal.left, 0) << "the normal picture shows digits";
  EnterDigitsOnly();
  struct Case {
    const char* phase;
    void (*enter)();
    COLORREF ink;
  };
  const Case cases[] = {
      {"normal", [] {}, kDigits},
      {"flashing", [] { StartFlashing(); }, kBackground},  // the inverted phase comes first
      {"flashing, second phase", ToggleFlash, kDigits},
      {"lap", [] { StopFlashing(); InvertDisplay(); }, ~kDigits & 0xFFFFFF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.phase);
    c.enter();
    const LayeredPicture& p = layeredPicture;
    ASSERT_NE(p.colourPixels, nullptr);
    RECT text = TextRectangle();
    Bounds ink;
    int solid = 0;
    int wrongAlpha = 0;
    int wrongColour = 0;
    uint32_t full = PixelOf(c.ink);
    for (int row = 0; row < p.height; ++row) {
      int y = p.height - 1 - row;  // bottom-up
      for (int x = 0; x < p.width; ++x) {
        uint32_t pixel = p.colourPixels[static_cast<size_t>(row) * p.width + x];
        uint32_t alpha = pixel >> 24;
        wrongAlpha += alpha != ((p.maskPixels[static_cast<size_t>(row) * p.width + x] >> 16) & 0xFF) ? 1 : 0;
        if (alpha == 0) {
          wrongColour += (pixel & 0xFFFFFF) != 0 ? 1 : 0;  // nothing but the digits
          continue;
        }
        ink.Add(x - text.left, y - text.top);
        if (alpha == 255) {
          ++solid;
          wrongColour += (pixel & 0xFFFFFF) != full ? 1 : 0;
        }
      }
    }
    EXPECT_EQ(wrongAlpha, 0) << "pixels whose alpha is not the mask's coverage";
    EXPECT_EQ(wrongColour, 0) << "pixels in another colour than the digits'";
    EXPECT_GT(solid, 1000) << "the digits are drawn in full";
    EXPECT_EQ(ink, normal) << "the same digits as the normal picture";
  }
}

TEST_F(LayeredPictureTest, ARenderingAtTheSameSizeKeepsTheSections) {
  EnterDigitsOnly();
  HBITMAP colour = layeredPicture.colour;
  HBITMAP mask = layeredPicture.mask;
  ASSERT_NE(colour, nullptr);
  lstrcpyA(displayText, "12:34");
  RequestRepaint(1);
  EXPECT_EQ(layeredPicture.colour, colour);
  EXPECT_EQ(layeredPicture.mask, mask);
  EXPECT_NE(GetCurrentObject(memoryDC, OBJ_BITMAP), colour) << "the display's own picture is selected again";

  SetWindowPos(MainWindowHandle(), nullptr, 0, 0, 500, 160, SWP_NOMOVE | SWP_NOZORDER);
  RequestRepaint(1);
  EXPECT_EQ(layeredPicture.width, 500);
  EXPECT_EQ(GetObjectType(colour), 0u) << "a new size replaces the sections";
  LeaveDigitsOnly();
  EXPECT_EQ(layeredPicture.colour, nullptr) << "released with the mode";
  ReleaseLayeredPicture();  // safe a second time
}
