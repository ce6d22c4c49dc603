// The digits window's off-screen picture in process: the fit fills the
// drawing area with whole digits, a changed ending repaints only the rest of
// the picture and leaves it exactly as a full repaint would, replaced
// objects are deleted.
#include <windows.h>
#include <mmsystem.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "app/app.h"
#include "base/handles.h"
#include "display/colours.h"
#include "display/display.h"
#include "display/font.h"
#include "engine/engine_platform.h"
#include "tests/support/driver.h"

namespace {

constexpr int kWidth = 600;
constexpr int kHeight = 100;

// The whole off-screen picture, copied out of memoryDC; or what the screen
// shows of it, from the digits window's context past its edge.
std::vector<uint32_t> Picture(HDC source = memoryDC, int edge = 0) {
  void* bits = nullptr;
  HBITMAP copy = driver::CreateTopDownBitmap(nullptr, drawingWidth, drawingHeight, &bits);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, copy);
  BitBlt(dc, 0, 0, drawingWidth, drawingHeight, source, edge, edge, SRCCOPY);
  GdiFlush();
  const uint32_t* p = static_cast<const uint32_t*>(bits);
  std::vector<uint32_t> pixels(p, p + drawingWidth * drawingHeight);
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(copy);
  return pixels;
}

int MeasuredWidth() {
  RECT r{0, 0, drawingWidth, drawingHeight};
  DrawDisplayText(&r, true);
  return r.right - r.left;
}

class DigitsWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetProgramInstance(GetModuleHandleA(nullptr));
    SetMainWindowHandle(CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight, nullptr,
                                     nullptr, ProgramInstance(), nullptr));
    SelectDigitalFont();
    std::strcpy(displayText, "00:00:01.28");
    CreateDigitsWindow(MainWindowHandle());
    MoveWindow(digitsWindow, 0, 0, kWidth, kHeight, TRUE);
    ResizeDrawingArea(kWidth, kHeight);
    UpdateWindow(digitsWindow);
  }
  void TearDown() override {
    DestroyWindow(MainWindowHandle());
    app = AppState{};
    SetMainWindowHandle(nullptr);
    displayText[0] = '\0';
  }
};

// The bounds of the pixels that differ from the background, inclusive.
struct InkBounds {
  int left = -1;
  int top = -1;
  int right = -1;
  int bottom = -1;
};

InkBounds FindInk(const std::vector<uint32_t>& pixels, int width, int height) {
  COLORREF face = GetSysColor(COLOR_BTNFACE);
  uint32_t background = (GetRValue(face) << 16) | (GetGValue(face) << 8) | GetBValue(face);
  InkBounds ink;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if ((pixels[static_cast<size_t>(y) * width + x] & 0xFFFFFF) == background) {
        continue;
      }
      ink.left = ink.left < 0 ? x : std::min(ink.left, x);
      ink.right = std::max(ink.right, x);
      ink.top = ink.top < 0 ? y : ink.top;
      ink.bottom = y;
    }
  }
  return ink;
}

TEST_F(DigitsWindowTest, TheInkIsWholeCentredAndFillsTheHeightAtEverySize) {
  struct Case {
    int width;
    int height;
    bool rows;  // the rows too, not only the columns
  };
  // The normal window's drawing area, two full screens, and the compact
  // window's (its default 156 x 28 less its frame, as Wine draws it).
  const Case cases[] = {{620, 110, true}, {1280, 1024, true}, {1920, 1080, true}, {148, 22, false}};
  for (const Case& c : cases) {
    for (const char* text : {"00:00:00.00", "88:88:88.88"}) {
      SCOPED_TRACE(testing::Message() << text << " in " << c.width << " x " << c.height);
      std::strcpy(displayText, text);
      MoveWindow(digitsWindow, 0, 0, c.width, c.height, FALSE);
      ResizeDrawingArea(c.width, c.height);
      RenderDigits();
      InkBounds ink = FindInk(Picture(), c.width, c.height);
      ASSERT_GE(ink.left, 0) << "no ink at all";
      EXPECT_GE(ink.left, 2) << "cut on the left";
      EXPECT_LT(ink.right, c.width - 2) << "cut on the right";
      if (c.rows) {
        EXPECT_GE(ink.top, 3) << "cut at the top";
        EXPECT_LT(ink.bottom, c.height - 3) << "cut at the bottom";
        EXPECT_NEAR((ink.top + ink.bottom) / 2.0, c.height / 2.0, c.height * 0.08) << "centred";
        EXPECT_GE(ink.bottom - ink.top + 1, c.height * 3 / 4) << "fills the height";
      }
    }
  }
}

TEST_F(DigitsWindowTest, TheFitFillsTheWidthLeavingAboutHalfACharacter) {
  int w = MeasuredWidth();
  EXPECT_LE(w, kWidth);
  EXPECT_GE(w, kWidth * 8 / 10);
  TEXTMETRICA metrics;
  GetTextMetricsA(memoryDC, &metrics);
  EXPECT_NEAR(metrics.tmHeight, kHeight, 1);  // the height is the drawing height

  // A wide, low area gives wide, low digits.
  ResizeDrawingArea(kWidth * 2, kHeight / 2);
  GetTextMetricsA(memoryDC, &metrics);
  EXPECT_NEAR(metrics.tmHeight, kHeight / 2, 1);
  EXPECT_GE(MeasuredWidth(), kWidth * 2 * 8 / 10);
  EXPECT_LE(MeasuredWidth(), kWidth * 2);
}

// The digital face, whose outlines lean, and an italic face whose '2' and '4'
// reach left of their cells.
void SelectSlantedFace(int which) {
  SelectDigitalFont();
  if (which == 1) {
    lstrcpyA(DigitLogFont.lfFaceName, "DejaVu Serif");
    DigitLogFont.lfWeight = FW_NORMAL;
    DigitLogFont.lfOutPrecision = OUT_DEFAULT_PRECIS;
  }
}

TEST_F(DigitsWindowTest, AChangedEndingRepaintsOnlyTheRestAndMatchesAFullRepaint) {
  struct Case {
    const char* before;
    const char* after;
  };
  const Case cases[] = {
      {"00:00:01.28", "00:00:01.25"},
      {"00:00:01.25", "00:00:01.31"},
      {"00:00:09.99", "00:00:10.00"},
      {"00:00:59.99", "00:01:00.00"},
      {"00:00:01.22", "00:00:01.23"},
      {"00:00:01.44", "00:00:01.45"},
      // The old digit leans further left than the new one: its ink goes too.
      {"00:00:01.24", "00:00:01.21"},
      {"00:00:01.42", "00:00:01.17"},
  };
  // Taller digits lean further: at three times the height their ink
  // reaches past the margin that every repaint keeps.
  for (int height : {kHeight, 3 * kHeight}) {
    for (int face = 0; face < 2; ++face) {
      SelectSlantedFace(face);
      MoveWindow(MainWindowHandle(), 0, 0, kWidth, height, TRUE);
      MoveWindow(digitsWindow, 0, 0, kWidth, height, TRUE);
      ResizeDrawingArea(kWidth, height);
      FitDigitFont(kWidth, height);  // as a change of the font does
      for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << DigitLogFont.lfFaceName << ", " << height << " high: " << c.before
                                        << " -> " << c.after);
        std::strcpy(displayText, c.before);
        RequestRepaint(1);
        UpdateWindow(digitsWindow);
        int same = ReplaceDisplayText(c.after);
        ASSERT_GT(same, 0);
        ValidateRect(digitsWindow, nullptr);
        // A mark on the screen over the unchanged start of the text stays:
        // only the rest is copied again.
        const COLORREF mark = RGB(255, 0, 255);
        SetPixel(digitsWindowDC, 3, height / 2, mark);
        EngineTextChanged(same);  // drawn and copied at once, nothing left to paint
        EXPECT_FALSE(GetUpdateRect(digitsWindow, nullptr, FALSE));
        EXPECT_EQ(GetPixel(digitsWindowDC, 3, height / 2), mark);
        std::vector<uint32_t> partial = Picture();

        RequestRepaint(1);
        UpdateWindow(digitsWindow);
        EXPECT_TRUE(partial == Picture());
      }
    }
  }
}

TEST_F(DigitsWindowTest, ARefitInAMaximisedWindowReachesTheScreenWhole) {
  ShowWindow(MainWindowHandle(), SW_MAXIMIZE);
  std::strcpy(displayText, "12:59:59 PM");
  FitDigitFont(kWidth, kHeight);
  RequestRepaint(1);
  UpdateWindow(digitsWindow);
  // One digit fewer: the digits are fitted again and every pixel changes,
  // also left of the first changed character.
  int same = ReplaceDisplayText("1:00:00 PM");
  ASSERT_GT(same, 0);
  EngineTextChanged(same);
  std::vector<uint32_t> screen = Picture(digitsWindowDC, DigitsEdge());
  RequestRepaint(1);
  RenderDigits();
  EXPECT_TRUE(screen == Picture()) << "the screen shows the whole new picture";
}

TEST_F(DigitsWindowTest, ALaterLayoutDeletesTheBitmapAndFontItReplaces) {
  HGDIOBJ bitmap = GetCurrentObject(memoryDC, OBJ_BITMAP);
  HGDIOBJ font = GetCurrentObject(memoryDC, OBJ_FONT);
  ResizeDrawingArea(kWidth - 10, kHeight - 10);
  EXPECT_EQ(GetObjectType(bitmap), 0u);
  EXPECT_EQ(GetObjectType(font), 0u);
  EXPECT_NE(GetObjectType(GetCurrentObject(memoryDC, OBJ_BITMAP)), 0u);
}

// What the screen shows of the picture, colours only: the screen's copy has
// its top byte set.
std::vector<uint32_t> Screen() {
  std::vector<uint32_t> pixels = Picture(digitsWindowDC, DigitsEdge());
  for (uint32_t& p : pixels) {
    p &= 0xFFFFFF;
  }
  return pixels;
}

TEST_F(DigitsWindowTest, ALapsInversionEndsByItselfAndHoldsBackTheNewTextUntilThen) {
  const std::vector<uint32_t> normal = Screen();
  std::vector<uint32_t> inverted = normal;
  for (uint32_t& p : inverted) {
    p = ~p & 0xFFFFFF;
  }
  const DWORD lap = timeGetTime();
  InvertDisplay();
  EndLapInversionAfter(200);
  EXPECT_TRUE(Screen() == inverted) << "inverted at once";
  // The running display moves on meanwhile: the inverted picture stays.
  int same = ReplaceDisplayText("00:00:01.29");
  ASSERT_GT(same, 0);
  EngineTextChanged(same);
  EXPECT_TRUE(Screen() == inverted) << "held while inverted";
  // A second lap keeps it inverted, for its own time.
  ASSERT_TRUE(driver::PumpUntil([&] { return timeGetTime() - lap >= 100; }, 1000));
  InvertDisplay();
  EndLapInversionAfter(200);
  EXPECT_TRUE(Screen() == inverted) << "a second inversion is not the normal picture";
  ASSERT_TRUE(driver::PumpUntil([] { return !colours.lapInverted; }, 2000)) << "the inversion never ended";
  EXPECT_GE(timeGetTime() - lap, 290u) << "it lasts until 200 ms after the last lap";
  UpdateWindow(digitsWindow);
  const std::vector<uint32_t> after = Screen();
  EXPECT_TRUE(after == Picture()) << "the normal picture of the new text";
  EXPECT_FALSE(after == normal);
}

TEST_F(DigitsWindowTest, APaintWithNoUpdateRegionDrawsNothing) {
  std::strcpy(displayText, "99:99:99.99");
  RequestRepaint(1);
  ValidateRect(digitsWindow, nullptr);
  std::vector<uint32_t> before = Picture();
  SendMessageA(digitsWindow, WM_PAINT, 0, 0);
  EXPECT_TRUE(before == Picture());
}

}  // namespace
