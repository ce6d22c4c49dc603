// Colours in process: section "Colors", flashing and its redraws, the colour
// dialog's write-back, and the recoloured compact frame.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>

#include "app/app.h"
#include "app/settings.h"
#include "app/window_modes.h"
#include "display/colours.h"
#include "display/display.h"
#include "resources/resource.h"

namespace {

LRESULT CALLBACK PlainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(window, message, wParam, lParam);
}

class ColourTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app.instance = GetModuleHandleA(nullptr);
    char dir[MAX_PATH];
    GetTempPathA(MAX_PATH, dir);
    wsprintfA(SettingsPath, "%stolva_colour_test_%lu.ini", dir, GetCurrentProcessId());
    DeleteFileA(SettingsPath);
    WNDCLASSA wc{};
    wc.lpfnWndProc = PlainWindowProc;
    wc.hInstance = app.instance;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
    wc.lpszClassName = "tolva_colour_test";
    RegisterClassA(&wc);
    Compact = 0;
    flashInverted = false;
    flashing = false;
  }
  void TearDown() override {
    if (app.mainWindow != nullptr) {
      DestroyWindow(app.mainWindow);
    }
    app = AppState{};
    DeleteFileA(SettingsPath);
  }
  // A visible stand-in main window with the digits window in it.
  void CreateWindows() {
    app.mainWindow = CreateWindowExA(0, "tolva_colour_test", "", WS_POPUP | WS_VISIBLE, 0, 0, 300, 100, nullptr,
                                     nullptr, app.instance, nullptr);
    CreateDigitsWindow(app.mainWindow);
    MoveWindow(app.digitsWindow, 0, 0, 300, 100, TRUE);
    ResizeDrawingArea(300, 100);
    UpdateWindow(app.mainWindow);
  }
  bool RedrawPending() {
    RECT r;
    return GetUpdateRect(app.mainWindow, &r, FALSE) != 0;
  }
  void Repainted() {
    ValidateRect(app.mainWindow, nullptr);
    ValidateRect(app.digitsWindow, nullptr);
  }
  HBRUSH ClassBrush() { return reinterpret_cast<HBRUSH>(GetClassLongPtrA(app.mainWindow, GCLP_HBRBACKGROUND)); }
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
    EXPECT_EQ(useSystemColours, c.system);
    EXPECT_EQ(backgroundColour, c.backgroundColour);
    EXPECT_EQ(digitsColour, c.digitsColour);
  }
}

TEST_F(ColourTest, FlashingSwapsTheColoursAndRedrawsOnlyWhenTheLookChanges) {
  WritePrivateProfileStringA("Colors", "Background", "0 0 128", SettingsPath);
  WritePrivateProfileStringA("Colors", "Digits", "255 255 0", SettingsPath);
  LoadColourSettings();
  CreateWindows();
  Compact = 1;
  EXPECT_EQ(GetTextColor(memoryDC), RGB(255, 255, 0));

  Repainted();
  StartFlashing();  // inverted at once
  EXPECT_TRUE(flashing);
  EXPECT_TRUE(flashInverted);
  EXPECT_EQ(GetTextColor(memoryDC), RGB(0, 0, 128));
  EXPECT_EQ(CurrentBackgroundBrush(), digitsBrush);
  EXPECT_EQ(ClassBrush(), digitsBrush) << "the compact strip turns too";
  EXPECT_TRUE(RedrawPending());

  Repainted();
  ToggleFlash();
  EXPECT_FALSE(flashInverted);
  EXPECT_EQ(GetTextColor(memoryDC), RGB(255, 255, 0));
  EXPECT_EQ(ClassBrush(), backgroundBrush);
  EXPECT_TRUE(RedrawPending());

  Repainted();
  StopFlashing();  // in the normal phase: nothing to redraw
  EXPECT_FALSE(flashing);
  EXPECT_FALSE(RedrawPending());

  StartFlashing();
  Repainted();
  StopFlashing();  // in the inverted phase: back to normal, redrawn
  EXPECT_FALSE(flashInverted);
  EXPECT_EQ(GetTextColor(memoryDC), RGB(255, 255, 0));
  EXPECT_TRUE(RedrawPending());
}

TEST_F(ColourTest, RestoringTheSystemColoursWhileTheyAreInUseDoesNothing) {
  LoadColourSettings();
  CreateWindows();
  ASSERT_TRUE(useSystemColours);
  Repainted();
  RestoreSystemColours();
  EXPECT_FALSE(RedrawPending());
  EXPECT_EQ(backgroundBrush, nullptr);
}

// Runs `step` on the colour dialog once it is up, from a thread timer that
// the dialog's own modal loop dispatches.
std::function<void(HWND)> colourStep;

void CALLBACK ColourDialogTimer(HWND, UINT, UINT_PTR id, DWORD) {
  HWND dialog = FindWindowA("#32770", nullptr);
  if (dialog != nullptr && IsWindowVisible(dialog)) {
    KillTimer(nullptr, id);
    colourStep(dialog);
  }
}

void ChooseColourWith(int digits, std::function<void(HWND)> step) {
  colourStep = std::move(step);
  SetTimer(nullptr, 0, 50, ColourDialogTimer);
  ChooseColour(app.mainWindow, digits);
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
  Compact = 1;
  COLORREF face = backgroundColour;

  ChooseColourWith(0, [](HWND dialog) { PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0); });
  EXPECT_TRUE(useSystemColours);
  EXPECT_EQ(backgroundColour, face);

  Repainted();
  ChooseColourWith(0, PickRed);
  EXPECT_FALSE(useSystemColours);
  EXPECT_EQ(backgroundColour, RGB(200, 0, 0));
  ASSERT_NE(backgroundBrush, nullptr);
  ASSERT_NE(digitsBrush, nullptr) << "the other colour keeps the system colour as a brush of its own";
  EXPECT_EQ(ClassBrush(), backgroundBrush);
  EXPECT_TRUE(RedrawPending());

  // Flashing now fills the inverted phase with the (system) digits colour.
  StartFlashing();
  LOGBRUSH inverted;
  GetObjectA(CurrentBackgroundBrush(), sizeof inverted, &inverted);
  EXPECT_EQ(inverted.lbColor, GetSysColor(COLOR_BTNTEXT));
  StopFlashing();

  RestoreSystemColours();
  EXPECT_TRUE(useSystemColours);
  EXPECT_EQ(backgroundBrush, nullptr);
  EXPECT_EQ(ClassBrush(), reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1)));
}

int Luminance(COLORREF c) {
  return (GetRValue(c) * 3 + GetGValue(c) * 6 + GetBValue(c)) / 10;
}

TEST_F(ColourTest, TheRecordedFrameIsARaisedEdgeInTheCurrentBackground) {
  useSystemColours = false;
  backgroundColour = RGB(0, 0, 160);
  digitsColour = RGB(250, 200, 0);
  for (bool inverted : {false, true}) {
    flashInverted = inverted;
    COLORREF c = inverted ? digitsColour : backgroundColour;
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
  flashInverted = false;
  useSystemColours = true;
}

}  // namespace
