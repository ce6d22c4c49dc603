// The program's own colours under a high-contrast scheme (black window and
// button face, white text): pictures of the results list, the About box and
// the time format dialog, whose texts must stand out from what is behind
// them. Under Wine the system does not report high contrast, so these take
// the path of fixed colours that the scheme makes unreadable.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>

#include "app/app.h"
#include "app/toolbar.h"
#include "base/colour_scheme.h"
#include "base/handles.h"
#include "format/format_win.h"
#include "help/about.h"
#include "results/results.h"
#include "tests/support/driver.h"
#include "tests/wine/results_test_support.h"

namespace {

const int kIndices[] = {COLOR_WINDOW,    COLOR_WINDOWTEXT, COLOR_BTNFACE,      COLOR_BTNTEXT,
                        COLOR_HIGHLIGHT, COLOR_HIGHLIGHTTEXT, COLOR_HOTLIGHT, COLOR_GRAYTEXT,
                        COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT, COLOR_3DLIGHT,   COLOR_3DDKSHADOW};
constexpr int kCount = sizeof kIndices / sizeof kIndices[0];
// The colours of Windows' "High Contrast Black".
const COLORREF kHighContrastBlack[kCount] = {
    RGB(0, 0, 0),     RGB(255, 255, 255), RGB(0, 0, 0),       RGB(255, 255, 255), RGB(26, 235, 255), RGB(0, 0, 0),
    RGB(255, 255, 0), RGB(63, 242, 63),   RGB(128, 128, 128), RGB(255, 255, 255), RGB(255, 255, 255), RGB(0, 0, 0)};

// The colours are the process's own; the ones before are put back at the end.
// The results window is made once the scheme is in, and the common
// controls take its colours, as at a start under it.
class HighContrast : public ResultsTest {
 protected:
  void SetUp() override {
    for (int i = 0; i < kCount; ++i) {
      saved[i] = GetSysColor(kIndices[i]);
    }
    ASSERT_TRUE(SetSysColors(kCount, kIndices, kHighContrastBlack));
    ResultsTest::SetUp();
    SendMessageA(List(), WM_SYSCOLORCHANGE, 0, 0);  // the controls' colours are shared by the process
  }
  void TearDown() override { SetSysColors(kCount, kIndices, saved); }

  // Kept to look at: build/windows/high-contrast-NAME.bmp.
  void Keep(const driver::Picture& picture, const char* name) {
    driver::SavePicture(picture, std::string("high-contrast-") + name + ".bmp");
  }

  COLORREF saved[kCount];
  driver::ScreenLock screen;
};

// A window's client area off the screen, children and all (the driver's
// capture waits for a window without children over it).
driver::Picture ClientOnScreen(HWND window) {
  // Under Wine a window's drawing reaches the screen once its thread finds
  // its queue empty: a short wait with the messages dispatched.
  RedrawWindow(GetAncestor(window, GA_ROOT), nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  driver::PumpUntil([] { return false; }, 150);
  RECT client;
  GetClientRect(window, &client);
  MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
  return driver::Crop(driver::CaptureScreen(), client);
}

COLORREF AsColorRef(uint32_t rgb) {
  return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

// The pixels of `area` that stand out from its commonest colour, its
// background, as a text's do: a contrast of 3 or more.
int TextPixels(const driver::Picture& picture, const RECT& area) {
  driver::Picture part = driver::Crop(picture, area);
  const COLORREF background = AsColorRef(driver::CommonestColour(part));
  int text = 0;
  for (uint32_t pixel : part.rgb) {
    text += ContrastRatio(AsColorRef(pixel), background) >= 3.0 ? 1 : 0;
  }
  return text;
}

// The pixels of `area` in `colour` exactly.
int PixelsOf(const driver::Picture& picture, const RECT& area, COLORREF colour) {
  int n = 0;
  for (uint32_t pixel : driver::Crop(picture, area).rgb) {
    n += AsColorRef(pixel) == colour ? 1 : 0;
  }
  return n;
}

// `control`'s rectangle in the client coordinates of `parent`.
RECT ChildArea(HWND parent, HWND control) {
  RECT r;
  GetWindowRect(control, &r);
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

}  // namespace

TEST_F(HighContrast, TheResultsRowsTextsStandOut) {
  AddResult(1500, nullptr, 0);
  AddResult(4000, nullptr, 1);
  SetWindowPos(resultsWindow, HWND_TOPMOST, 100, 100, 700, 250, SWP_SHOWWINDOW);
  driver::Picture list = ClientOnScreen(List());
  Keep(list, "results");
  for (int row = 0; row < 2; ++row) {
    for (int column : {0, 1}) {
      RECT cell{};
      cell.top = column;
      cell.left = LVIR_LABEL;
      ASSERT_TRUE(SendMessageA(List(), LVM_GETSUBITEMRECT, row, reinterpret_cast<LPARAM>(&cell)));
      InflateRect(&cell, -2, -2);  // inside the grid lines
      EXPECT_GE(TextPixels(list, cell), 10) << "row " << row << ", column " << column;
    }
  }
}

// With no rows the export buttons are disabled, and look it.
TEST_F(HighContrast, TheResultsWindowsDisabledButtonsLookDisabled) {
  ClearResults();  // as the start-up does
  SetWindowPos(resultsWindow, HWND_TOPMOST, 100, 100, 700, 250, SWP_SHOWWINDOW);
  driver::Picture picture = ClientOnScreen(resultsWindow);
  Keep(picture, "results-buttons");
  for (int id : {IDC_RESULTS_COPY, IDC_RESULTS_SAVE_TEXT}) {
    HWND button = GetDlgItem(resultsWindow, id);
    ASSERT_FALSE(IsWindowEnabled(button));
    RECT area = ChildArea(resultsWindow, button);
    InflateRect(&area, -3, -3);  // inside the button's edge
    EXPECT_GE(TextPixels(picture, area), 10) << "button " << id;
    EXPECT_EQ(PixelsOf(picture, area, GetSysColor(COLOR_BTNTEXT)), 0) << "button " << id << " drawn as if enabled";
  }
}

TEST_F(HighContrast, TheAboutBoxsLinksAndNoteStandOut) {
  driver::WithModalDialog(
      "About Tolva Timer",
      [&](HWND box) {
        SetWindowPos(box, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        driver::Picture picture = ClientOnScreen(box);
        Keep(picture, "about");
        for (int id : {IDC_ABOUT_WEB, IDC_ABOUT_FORUM, IDC_ABOUT_CONTACT, IDC_ABOUT_MAIL, IDC_ABOUT_SIBLING,
                       IDC_ABOUT_TITLE}) {
          EXPECT_GE(TextPixels(picture, ChildArea(box, GetDlgItem(box, id))), 10) << "control " << id;
        }
        EndDialog(box, IDCANCEL);
      },
      [] { ShowAboutBox(nullptr); });
}

// The unit names are painted by the dialog itself, on the button face: they
// must take the face's own text colour. Wine's dialog hands its paint a
// device context that already holds the window text colour; here that colour
// is made one that does not read on the face (documents black on white,
// dialogs white on black), so a name that took no colour of its own vanishes
// as it does under Windows' high-contrast black.
TEST_F(HighContrast, TheTimeFormatDialogsUnitNamesStandOut) {
  const int indices[] = {COLOR_WINDOW, COLOR_WINDOWTEXT};
  const COLORREF light[] = {RGB(255, 255, 255), RGB(0, 0, 0)};
  ASSERT_TRUE(SetSysColors(2, indices, light));
  driver::WithModalDialog(
      "Tolva Stopwatch - Time format",
      [&](HWND dialog) {
        SetWindowPos(dialog, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        driver::Picture picture = ClientOnScreen(dialog);
        Keep(picture, "time-format");
        // Each name rises to the right from its box's top left corner.
        for (int id : {IDC_TF_HOURS, IDC_TF_MINUTES, IDC_TF_SECONDS, IDC_TF_DECIMALS}) {
          RECT box = ChildArea(dialog, GetDlgItem(dialog, id));
          RECT name{box.left, box.top - (box.bottom - box.top) * 3, box.left + (box.bottom - box.top) * 3, box.top};
          EXPECT_GE(TextPixels(picture, name), 10) << "box " << id;
        }
        EndDialog(dialog, IDCANCEL);
      },
      [] { ShowTimeFormatDialog(nullptr); });
}

// A disabled button must look disabled and keep its image: none of its
// pixels has the colour of an enabled button's text, and its image and text
// stand out from the face. The scheme changes while the toolbar is up.
TEST_F(HighContrast, ADisabledToolbarButtonLooksDisabled) {
  SetSysColors(kCount, kIndices, saved);
  // A stand-in main window that hands the toolbar's drawing notices on.
  WNDCLASSA wc{};
  wc.lpfnWndProc = [](HWND window, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
    if (message == WM_NOTIFY && reinterpret_cast<NMHDR*>(lParam)->code == static_cast<UINT>(NM_CUSTOMDRAW)) {
      return OnToolbarCustomDraw(reinterpret_cast<NMTBCUSTOMDRAW*>(lParam));
    }
    return DefWindowProcA(window, message, wParam, lParam);
  };
  wc.hInstance = ProgramInstance();
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = "high_contrast_main";
  RegisterClassA(&wc);
  HWND main = CreateWindowExA(0, "high_contrast_main", "", WS_POPUP, 300, 300, 620, 160, nullptr, nullptr,
                              ProgramInstance(), nullptr);
  SetMainWindowHandle(main);
  CreateToolbar(main);
  ASSERT_TRUE(SetSysColors(kCount, kIndices, kHighContrastBlack));
  ReloadToolbarImages();  // what the main window does on the change
  EnableToolbarButton(CMD_RESET, 0);
  SetWindowPos(main, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
  ShowWindow(app.toolbar, SW_SHOWNA);
  driver::Picture picture = ClientOnScreen(app.toolbar);
  Keep(picture, "toolbar");
  RECT reset;
  SendMessageA(app.toolbar, TB_GETRECT, CMD_RESET, reinterpret_cast<LPARAM>(&reset));
  InflateRect(&reset, -2, -2);  // inside the button's edge
  EXPECT_GE(TextPixels(picture, reset), 20);
  EXPECT_EQ(PixelsOf(picture, reset, GetSysColor(COLOR_BTNTEXT)), 0) << "drawn as if enabled";
  DestroyWindow(main);
  SetMainWindowHandle(nullptr);
  app.toolbar = nullptr;
}
