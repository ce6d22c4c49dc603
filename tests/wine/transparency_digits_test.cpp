// Digits-only mode on a real main window in this process, over a window of
// known colour: what the screen shows, where clicks go, and the pointer
// tracking that brings the full window back and takes it away again.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "app/main_window.h"
#include "app/window_modes.h"
#include "base/handles.h"
#include "base/settings.h"
#include "display/display.h"
#include "display/transparency.h"
#include "resources/resource.h"
#include "tests/support/driver.h"
#include "tests/wine/fresh_settings.h"

namespace {

constexpr unsigned kGreen = 0x00C800u;  // the background window's colour, 0xRRGGBB
const RECT kBackground{760, 640, 1260, 1000};
const RECT kMain{800, 700, 1200, 860};

int backgroundClicks = 0;

LRESULT CALLBACK BackgroundProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ERASEBKGND: {
      RECT r;
      GetClientRect(window, &r);
      HBRUSH brush = CreateSolidBrush(RGB(0, 0xC8, 0));
      FillRect(reinterpret_cast<HDC>(wParam), &r, brush);
      DeleteObject(brush);
      return 1;
    }
    case WM_LBUTTONDOWN:
      ++backgroundClicks;
      return 0;
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

void PumpFor(DWORD ms) {
  driver::PumpUntil([] { return false; }, ms);
}

void PointAt(POINT p) {
  // The second move, one pixel over, is the one the window under it sees
  // for sure.
  driver::MoveMouse(p.x - 1, p.y);
  PumpFor(30);
  driver::MoveMouse(p.x, p.y);
}

// What the screen shows over the main window's rectangle.
struct Scan {
  int ink = 0;           // pixels of the digits' colour inside the digits' area
  int inkOutside = 0;    // anything but the background outside it
  int otherColours = 0;  // pixels neither background nor the digits' colour
  int frame = 0;         // non-background pixels in the top 16 rows (caption)
  POINT inkPoint{-1, -1};  // a pixel inside a stroke, away from its edges
};

struct DigitsOnly : ::testing::Test {
  driver::InputLock input;
  HWND background = nullptr;
  unsigned inkColour = 0;
  mutable driver::Picture last;  // the screen of the last look

  void SetUp() override {
    SetProgramInstance(GetModuleHandleA(nullptr));
    WNDCLASSA wc{};
    wc.hInstance = ProgramInstance();
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.lpfnWndProc = BackgroundProc;
    wc.lpszClassName = "tolva_test_background";
    RegisterClassA(&wc);
    background = CreateWindowExA(WS_EX_TOPMOST, "tolva_test_background", "", WS_POPUP | WS_VISIBLE, kBackground.left,
                                 kBackground.top, kBackground.right - kBackground.left,
                                 kBackground.bottom - kBackground.top, nullptr, nullptr, ProgramInstance(), nullptr);
    backgroundClicks = 0;
    // The pointer waits away from the window: resting where a digit appears
    // would count as pointing at it.
    driver::MoveMouse(kBackground.left + 10, kBackground.bottom - 10);

    UseFreshSettingsFile("tolva-digits-only");
    ASSERT_TRUE(CreateMainWindow());
    SetCompactMode(0, true);
    lstrcpyA(displayText, "88:88");
    SetWindowPos(MainWindowHandle(), HWND_TOPMOST, kMain.left, kMain.top, kMain.right - kMain.left,
                 kMain.bottom - kMain.top, SWP_SHOWWINDOW);
    COLORREF text = GetSysColor(COLOR_BTNTEXT);
    inkColour = (GetRValue(text) << 16) | (GetGValue(text) << 8) | GetBValue(text);
    // On a screen without compositing a partly covered edge pixel shows its
    // colour times its coverage: for black digits that is black as well.
    ASSERT_EQ(inkColour, 0u) << "the checks below expect black digits";
    PumpFor(200);
  }

  void TearDown() override {
    KillTimer(MainWindowHandle(), TIMER_DIGITS_ONLY);
    transparencyState = {};
    digitsOnlyActive = false;
    displayText[0] = '\0';
    DestroyWindow(MainWindowHandle());
    SetMainWindowHandle(nullptr);
    digitsWindow = nullptr;
    DestroyWindow(background);
    DeleteFileA(SettingsPath);
  }

  void SetOption(bool on) {
    transparencyState.digitsOnlyOption = on;
    ApplyDigitsOnly();
    PumpFor(200);
  }

  // The digits' area on the screen: the digits window less its edge.
  RECT DigitsArea() const {
    RECT r;
    GetWindowRect(digitsWindow, &r);
    InflateRect(&r, -1, -1);
    return r;
  }

  Scan Look() const {
    last = driver::CaptureScreen();
    const driver::Picture& picture = last;
    RECT main;
    GetWindowRect(MainWindowHandle(), &main);
    RECT digits = DigitsArea();
    Scan scan;
    for (int y = main.top; y < main.bottom; ++y) {
      for (int x = main.left; x < main.right; ++x) {
        unsigned pixel = picture.At(x, y);
        if (pixel == kGreen) {
          continue;
        }
        POINT p{x, y};
        bool inside = PtInRect(&digits, p) != FALSE;
        scan.frame += y < main.top + 16 ? 1 : 0;
        scan.otherColours += pixel != inkColour ? 1 : 0;
        if (!inside) {
          ++scan.inkOutside;
        } else if (pixel == inkColour) {
          ++scan.ink;
          bool solid = true;
          for (int dy = -2; dy <= 2; ++dy) {
            for (int dx = -2; dx <= 2; ++dx) {
              solid = solid && picture.At(x + dx, y + dy) == inkColour;
            }
          }
          if (solid && scan.inkPoint.x < 0) {
            scan.inkPoint = p;
          }
        }
      }
    }
    return scan;
  }

  // Digits-only mode, then the pointer onto a digit: the full window returns.
  void PointAtTheDigits() {
    SetOption(true);
    Scan digitsOnly = Look();
    ASSERT_GE(digitsOnly.inkPoint.x, 0) << "no digit to point at";
    PointAt(digitsOnly.inkPoint);
    ASSERT_TRUE(driver::PumpUntil([] { return !digitsOnlyActive; }, 2000));
  }

  void ExpectOnlyDigits(const Scan& scan, const std::string& what) const {
    EXPECT_GT(scan.ink, 500) << what << ": the digits show";
    EXPECT_EQ(scan.inkOutside, 0) << what << ": nothing of the window around them";
    EXPECT_EQ(scan.otherColours, 0) << what << ": no background, frame or toolbar";
    if (scan.ink <= 500 || scan.inkOutside != 0 || scan.otherColours != 0) {
      char path[MAX_PATH];
      GetTempPathA(MAX_PATH, path);
      lstrcatA(path, "tolva-digits-only-failed.bmp");
      driver::SavePicture(last, path);
      ADD_FAILURE() << "screen saved to " << path;
    }
  }
};

}  // namespace

TEST_F(DigitsOnly, LeavesOnlyTheDigitsAtEveryOpacity) {
  Scan full = Look();
  EXPECT_GT(full.frame, 1000) << "the normal window covers the background";
  SetOption(true);
  ASSERT_TRUE(digitsOnlyActive);
  ExpectOnlyDigits(Look(), "opaque");
  // Only the constant opacity changes: the digits keep their own shape.
  for (uint32_t transparency : {50u, 90u, 0u}) {
    transparencyState.transparency = transparency;
    ApplyTransparency();
    PumpFor(150);
    ExpectOnlyDigits(Look(), std::to_string(transparency) + "%");
  }
}

TEST_F(DigitsOnly, ClicksBetweenTheDigitsReachTheWindowBelow) {
  SetOption(true);
  RECT digits = DigitsArea();
  POINT gap{digits.left + 4, digits.top + 4};
  EXPECT_EQ(WindowFromPoint(gap), background);
  PointAt(gap);
  driver::SendMouse(gap, MOUSEEVENTF_LEFTDOWN);
  driver::SendMouse(gap, MOUSEEVENTF_LEFTUP);
  EXPECT_TRUE(driver::PumpUntil([] { return backgroundClicks > 0; }, 2000));
  EXPECT_TRUE(digitsOnlyActive) << "moving over the gap is no movement over the digits";
}

TEST_F(DigitsOnly, PointingAtTheDigitsShowsTheWindowUntilThePointerLeavesIt) {
  ASSERT_NO_FATAL_FAILURE(PointAtTheDigits());
  PumpFor(100);
  EXPECT_GT(Look().frame, 1000) << "the full window is back";

  // On the window's caption the window stays whole over several ticks.
  RECT main;
  GetWindowRect(MainWindowHandle(), &main);
  PointAt({(main.left + main.right) / 2, main.top + 8});
  PumpFor(2500);
  EXPECT_FALSE(digitsOnlyActive);

  // Away from it, the next tick brings the digits alone back.
  PointAt({kBackground.left + 20, kBackground.bottom - 20});
  ASSERT_TRUE(driver::PumpUntil([] { return digitsOnlyActive; }, 2500));
  PumpFor(100);
  ExpectOnlyDigits(Look(), "after the pointer left");
}

TEST_F(DigitsOnly, AMinimisedWindowIsNotTurnedBackToDigits) {
  ASSERT_NO_FATAL_FAILURE(PointAtTheDigits());
  ShowWindow(MainWindowHandle(), SW_MINIMIZE);
  PointAt({kBackground.left + 20, kBackground.bottom - 20});
  PumpFor(2500);
  EXPECT_FALSE(digitsOnlyActive);
  ShowWindow(MainWindowHandle(), SW_RESTORE);
  EXPECT_TRUE(driver::PumpUntil([] { return digitsOnlyActive; }, 2500)) << "restored, the pointer is still elsewhere";
}

TEST_F(DigitsOnly, TurnedOffWhileTheWindowShowsItStaysOffWhenThePointerLeaves) {
  ASSERT_NO_FATAL_FAILURE(PointAtTheDigits());
  SetOption(false);  // within the second of the pointer watch
  PointAt({kBackground.left + 20, kBackground.bottom - 20});
  PumpFor(2500);
  EXPECT_FALSE(digitsOnlyActive);
  EXPECT_EQ(GetWindowLongPtrA(MainWindowHandle(), GWL_EXSTYLE) & WS_EX_LAYERED, 0) << "the whole window, opaque";
}

TEST_F(DigitsOnly, TurningItOffLeavesTheWindowAtItsTransparency) {
  struct Case {
    uint32_t transparency;
    bool layered;
    BYTE alpha;
  } cases[] = {{50, true, 127}, {0, false, 0}, {90, true, 25}};
  for (const Case& c : cases) {
    transparencyState.transparency = c.transparency;
    SetOption(true);
    SetOption(false);
    EXPECT_FALSE(digitsOnlyActive);
    LONG_PTR exStyle = GetWindowLongPtrA(MainWindowHandle(), GWL_EXSTYLE);
    EXPECT_EQ((exStyle & WS_EX_LAYERED) != 0, c.layered) << c.transparency;
    if (c.layered) {
      BYTE alpha = 0;
      DWORD flags = 0;
      COLORREF key = 0;
      ASSERT_TRUE(GetLayeredWindowAttributes(MainWindowHandle(), &key, &alpha, &flags)) << c.transparency;
      EXPECT_EQ(alpha, c.alpha) << c.transparency;
      EXPECT_EQ(flags, static_cast<DWORD>(LWA_ALPHA)) << c.transparency;
    }
    // The frame reaches the screen once the thread has pumped; a loaded
    // machine may take longer than the option's own pause.
    EXPECT_TRUE(driver::PumpUntil([&] { return Look().frame > 1000; }, 3000))
        << c.transparency << "%: the whole window is drawn again";
  }
}
