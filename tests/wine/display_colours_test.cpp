// Colours in process: section "Colors", flashing and its redraws, the colour
// dialog's write-back, and the recoloured compact frame.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>

#include "app/app.h"
#include "base/handles.h"
#include "base/settings.h"
#include "display/colours.h"
#include "display/display.h"
#include "resources/resource.h"
#include "tests/support/driver.h"
#include "tests/wine/fresh_settings.h"

namespace {

LRESULT CALLBACK PlainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(window, message, wParam, lParam);
}

class ColourTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetProgramInstance(GetModuleHandleA(nullptr));
    UseFreshSettingsFile("tolva_colour_test");
    WNDCLASSA wc{};
    wc.lpfnWndProc = PlainWindowProc;
    wc.hInstance = ProgramInstance();
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
    wc.lpszClassName = "tolva_colour_test";
    RegisterClassA(&wc);
    colours.compactStrip = false;
    colours.flashInverted = false;
    colours.flashing = false;
  }
  void TearDown() override {
    if (MainWindowHandle() != nullptr) {
      DestroyWindow(MainWindowHandle());
    }
    app = AppState{};
    SetMainWindowHandle(nullptr);
    DeleteFileA(SettingsPath);
  }
  // A visible stand-in main window with the digits window in it.
  void CreateWindows() {
    SetMainWindowHandle(CreateWindowExA(0, "tolva_colour_test", "", WS_POPUP | WS_VISIBLE, 0, 0, 300, 100, nullptr,
                                     nullptr, ProgramInstance(), nullptr));
    CreateDigitsWindow(MainWindowHandle());
    MoveWindow(digitsWindow, 0, 0, 300, 100, TRUE);
    ResizeDrawingArea(300, 100);
    UpdateWindow(MainWindowHandle());
  }
  bool RedrawPending() {
    RECT r;
    return GetUpdateRect(MainWindowHandle(), &r, FALSE) != 0;
  }
  void Repainted() {
    ValidateRect(MainWindowHandle(), nullptr);
    ValidateRect(digitsWindow, nullptr);
  }
  HBRUSH ClassBrush() { return reinterpret_cast<HBRUSH>(GetClassLongPtrA(MainWindowHandle(), GCLP_HBRBACKGROUND)); }
};

TEST_F(ColourTest, ColoursAreReadAsDefaultOrThreeNumbers) {
  struct Case {
    const char* background;  // null: key absent
    const char* digits;
    bool system;
    COLORREF backgroundColour;
    COLORREF digitsColour;
  };
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  const COLORREF text = GetSysColor(COLOR_BTNTEXT);
  const Case cases[] = {
      {nullptr, nullptr, true, face, text},
      {"default", "default", true, face, text},
      {"0 0 128", nullptr, false, RGB(0, 0, 128), text},
      {"300 0 0", "default", false, RGB(44, 0, 0), text},
      {nullptr, "255 255 0", false, face, RGB(255, 255, 0)},
      {"Default", nullptr, false, RGB(0, 0, 0), text},  // only the lower-case word means default
      {"12 x 40", "7", false, RGB(12, 0, 0), RGB(7, 0, 0)},
  };
  for (const Case& c : cases) {
    WritePrivateProfileStringA("Colors", "Background", c.background, SettingsPath);
    WritePrivateProfileStringA("Colors", "Digits", c.digits, SettingsPath);
    LoadColourSettings();
    SCOPED_TRACE(testing::Message() << (c.background ? c.background : "(absent)") << " / "
                                    << (c.digits ? c.digits : "(absent)"));
    EXPECT_EQ(colours.useSystemColours, c.system);
    EXPECT_EQ(colours.backgroundColour, c.backgroundColour);
    EXPECT_EQ(colours.digitsColour, c.digitsColour);
  }
}

TEST_F(ColourTest, FlashingSwapsTheColoursAndRedrawsOnlyWhenTheLookChanges) {
  WritePrivateProfileStringA("Colors", "Background", "0 0 128", SettingsPath);
  WritePrivateProfileStringA("Colors", "Digits", "255 255 0", SettingsPath);
  LoadColourSettings();
  CreateWindows();
  colours.compactStrip = true;  // as the compact mode sets it
  EXPECT_EQ(GetTextColor(memoryDC), RGB(255, 255, 0));

  Repainted();
  StartFlashing();  // inverted at once
  EXPECT_TRUE(colours.flashing);
  EXPECT_TRUE(colours.flashInverted);
  EXPECT_EQ(GetTextColor(memoryDC), RGB(0, 0, 128));
  EXPECT_EQ(CurrentBackgroundBrush(), colours.digitsBrush);
  EXPECT_EQ(ClassBrush(), colours.digitsBrush) << "the compact strip turns too";
  EXPECT_TRUE(RedrawPending());

  Repainted();
  ToggleFlash();
  EXPECT_FALSE(colours.flashInverted);
  EXPECT_EQ(GetTextColor(memoryDC), RGB(255, 255, 0));
  EXPECT_EQ(ClassBrush(), colours.backgroundBrush);
  EXPECT_TRUE(RedrawPending());

  Repainted();
  StopFlashing();  // in the normal phase: nothing to redraw
  EXPECT_FALSE(colours.flashing);
  EXPECT_FALSE(RedrawPending());

  StartFlashing();
  Repainted();
  StopFlashing();  // in the inverted phase: back to normal, redrawn
  EXPECT_FALSE(colours.flashInverted);
  EXPECT_EQ(GetTextColor(memoryDC), RGB(255, 255, 0));
  EXPECT_TRUE(RedrawPending());
}

TEST_F(ColourTest, RestoringTheSystemColoursWhileTheyAreInUseDoesNothing) {
  LoadColourSettings();
  CreateWindows();
  ASSERT_TRUE(colours.useSystemColours);
  Repainted();
  RestoreSystemColours();
  EXPECT_FALSE(RedrawPending());
  EXPECT_EQ(colours.backgroundBrush, nullptr);
}

TEST_F(ColourTest, TheBrushesAreReleasedOnceHoweverOftenAsked) {
  WritePrivateProfileStringA("Colors", "Background", "0 0 128", SettingsPath);
  LoadColourSettings();
  CreateColourBrushes();
  HBRUSH background = colours.backgroundBrush;
  HBRUSH digits = colours.digitsBrush;
  ASSERT_NE(GetObjectType(background), 0u);
  ASSERT_NE(GetObjectType(digits), 0u);
  ReleaseColourBrushes();
  EXPECT_EQ(GetObjectType(background), 0u);
  EXPECT_EQ(GetObjectType(digits), 0u);
  EXPECT_EQ(colours.backgroundBrush, nullptr);
  EXPECT_EQ(colours.digitsBrush, nullptr);
  ReleaseColourBrushes();  // nothing left: nothing happens
  EXPECT_EQ(colours.backgroundBrush, nullptr);
}

// The colour dialog's caption is the system's own: any dialog of this
// thread is it.
void ChooseColourWith(ColourKind which, const std::function<void(HWND)>& step) {
  driver::WithModalDialog(nullptr, step, [&] { ChooseColour(MainWindowHandle(), which); });
}

void PickRed(HWND dialog) {
  // The dialog's red, green and blue fields (706, 707, 708).
  SetDlgItemInt(dialog, 706, 200, FALSE);
  SetDlgItemInt(dialog, 707, 0, FALSE);
  SetDlgItemInt(dialog, 708, 0, FALSE);
  PostMessageA(dialog, WM_COMMAND, IDOK, 0);
}

TEST_F(ColourTest, AChosenColourEndsTheSystemColoursAndCancelChangesNothing) {
  LoadColourSettings();
  CreateWindows();
  colours.compactStrip = true;  // as the compact mode sets it
  COLORREF face = colours.backgroundColour;

  ChooseColourWith(ColourKind::Background, [](HWND dialog) { PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0); });
  EXPECT_TRUE(colours.useSystemColours);
  EXPECT_EQ(colours.backgroundColour, face);

  Repainted();
  ChooseColourWith(ColourKind::Background, PickRed);
  EXPECT_FALSE(colours.useSystemColours);
  EXPECT_EQ(colours.backgroundColour, RGB(200, 0, 0));
  ASSERT_NE(colours.backgroundBrush, nullptr);
  ASSERT_NE(colours.digitsBrush, nullptr) << "the other colour keeps the system colour as a brush of its own";
  EXPECT_EQ(ClassBrush(), colours.backgroundBrush);
  EXPECT_TRUE(RedrawPending());

  // Flashing now fills the inverted phase with the (system) digits colour.
  StartFlashing();
  LOGBRUSH inverted;
  GetObjectA(CurrentBackgroundBrush(), sizeof inverted, &inverted);
  EXPECT_EQ(inverted.lbColor, GetSysColor(COLOR_BTNTEXT));
  StopFlashing();

  RestoreSystemColours();
  EXPECT_TRUE(colours.useSystemColours);
  EXPECT_EQ(colours.backgroundBrush, nullptr);
  EXPECT_EQ(ClassBrush(), reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1)));
}

int Luminance(COLORREF c) {
  return (GetRValue(c) * 3 + GetGValue(c) * 6 + GetBValue(c)) / 10;
}

TEST_F(ColourTest, TheRecordedFrameIsARaisedEdgeInTheCurrentBackground) {
  colours.useSystemColours = false;
  colours.backgroundColour = RGB(0, 0, 160);
  colours.digitsColour = RGB(250, 200, 0);
  for (bool inverted : {false, true}) {
    colours.flashInverted = inverted;
    COLORREF c = inverted ? colours.digitsColour : colours.backgroundColour;
    HDC screen = GetDC(nullptr);
    HDC recording = CreateEnhMetaFileA(screen, nullptr, nullptr, nullptr);
    RECT frame{0, 0, 60, 30};
    DrawEdge(recording, &frame, EDGE_RAISED, BF_RECT | BF_MIDDLE);
    HENHMETAFILE metafile = CloseEnhMetaFile(recording);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 60, 30);
    HGDIOBJ old = SelectObject(dc, bitmap);
    // Played back as the compact frame is: the picture's bounds include
    // their last pixel, so the target is one pixel smaller on the right and
    // at the bottom.
    RECT target{0, 0, 59, 29};
    EnumEnhMetaFile(dc, metafile, RecolourFrameRecord, nullptr, &target);
    SCOPED_TRACE(inverted ? "inverted" : "normal");
    EXPECT_EQ(GetPixel(dc, 30, 15), c) << "the face";
    EXPECT_EQ(GetPixel(dc, 1, 15), LighterShade(c)) << "the lit left side";
    EXPECT_EQ(GetPixel(dc, 30, 1), LighterShade(c)) << "the lit top";
    EXPECT_EQ(GetPixel(dc, 58, 15), DarkerShade(c)) << "the shadowed right side";
    EXPECT_EQ(GetPixel(dc, 30, 28), DarkerShade(c)) << "the shadowed bottom";
    EXPECT_GT(Luminance(LighterShade(c)), Luminance(c));
    EXPECT_LT(Luminance(DarkerShade(c)), Luminance(c));
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    DeleteEnhMetaFile(metafile);
    ReleaseDC(nullptr, screen);
  }
  colours.flashInverted = false;
  colours.useSystemColours = true;
}

}  // namespace
