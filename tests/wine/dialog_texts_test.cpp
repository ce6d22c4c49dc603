// Every dialog of the program opened through its own entry point, and every
// text of its statics, buttons, check boxes and radio buttons measured with
// the control's font against the room the control gives it. A text that
// does not fit is cut off on the screen; each one is printed.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "app/titles.h"
#include "base/handles.h"
#include "base/settings.h"
#include "display/font.h"
#include "display/transparency.h"
#include "engine/countdown_settings.h"
#include "engine/refresh_rate.h"
#include "format/custom_time.h"
#include "format/format_win.h"
#include "help/about.h"
#include "hotkeys/hotkeys.h"
#include "resources/resource.h"
#include "results/results.h"
#include "tests/support/driver.h"

namespace {

// How a control lays out its text: on one line, or broken into lines at
// its width, and in which part of its client area.
struct TextLayout {
  UINT flags;  // DrawText flags besides DT_CALCRECT
  RECT room;   // where the text goes, in client coordinates
};

bool ClassIs(HWND control, const char* name) {
  char found[32] = "";
  GetClassNameA(control, found, sizeof found);
  return lstrcmpiA(found, name) == 0;
}

// The room of a static's text: the whole client area. Icons, pictures,
// frames and owner-drawn statics have no text to fit.
bool StaticLayout(HWND control, TextLayout* layout) {
  LONG style = GetWindowLongA(control, GWL_STYLE);
  UINT flags = (style & SS_NOPREFIX) ? DT_NOPREFIX : 0;
  switch (style & SS_TYPEMASK) {
    case SS_LEFT:
    case SS_CENTER:
    case SS_RIGHT:
      // A vertically centred static shows one line.
      flags |= (style & SS_CENTERIMAGE) ? DT_SINGLELINE : DT_WORDBREAK;
      break;
    case SS_SIMPLE:
    case SS_LEFTNOWORDWRAP:
      flags |= DT_SINGLELINE;
      break;
    default:
      return false;
  }
  layout->flags = flags;
  GetClientRect(control, &layout->room);
  return true;
}

// The room of a button's text. A check box or radio button draws its box
// at the left, 12 pixels at 96 DPI and one more, and its text half a digit's
// width further on; a push button's frame and focus line take three pixels
// on each side; a group box's caption sits in its top edge, a few pixels in
// from each side.
bool ButtonLayout(HWND control, HDC dc, TextLayout* layout) {
  LONG style = GetWindowLongA(control, GWL_STYLE);
  GetClientRect(control, &layout->room);
  layout->flags = (style & BS_MULTILINE) ? DT_WORDBREAK : DT_SINGLELINE;
  switch (style & BS_TYPEMASK) {
    case BS_PUSHBUTTON:
    case BS_DEFPUSHBUTTON:
      InflateRect(&layout->room, -3, -3);
      return true;
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
    case BS_3STATE:
    case BS_AUTO3STATE: {
      INT digit = 0;
      GetCharWidthA(dc, '0', '0', &digit);
      int box = MulDiv(12, GetDeviceCaps(dc, LOGPIXELSX), 96) + 1;
      layout->room.left += box + digit / 2;
      return true;
    }
    case BS_GROUPBOX:
      InflateRect(&layout->room, -4, 0);
      layout->flags = DT_SINGLELINE;
      return true;
    default:
      return false;
  }
}

// Every visible control of `window` whose text does not fit its room, one
// line each: the window, the control's id and text, the size the text needs
// and the room it has, in pixels.
std::vector<std::string> ClippedTexts(const char* name, HWND window) {
  struct Walk {
    const char* name;
    std::vector<std::string> found;
  } walk{name, {}};
  EnumChildWindows(
      window,
      [](HWND control, LPARAM param) -> BOOL {
        auto* w = reinterpret_cast<Walk*>(param);
        char text[512] = "";
        if (!IsWindowVisible(control) || GetWindowTextA(control, text, sizeof text) == 0) {
          return TRUE;
        }
        HDC dc = GetDC(control);
        HGDIOBJ oldFont = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0)));
        TextLayout layout{};
        bool measured = ClassIs(control, "Static")   ? StaticLayout(control, &layout)
                        : ClassIs(control, "Button") ? ButtonLayout(control, dc, &layout)
                                                     : false;
        if (measured) {
          int roomWidth = layout.room.right - layout.room.left;
          int roomHeight = layout.room.bottom - layout.room.top;
          RECT need = {0, 0, (layout.flags & DT_WORDBREAK) ? roomWidth : 0, 0};
          DrawTextA(dc, text, -1, &need, DT_CALCRECT | layout.flags);
          if (need.right > roomWidth || need.bottom > roomHeight) {
            RECT oneLine = {0, 0, 0, 0};
            DrawTextA(dc, text, -1, &oneLine, DT_CALCRECT | DT_SINGLELINE | (layout.flags & DT_NOPREFIX));
            char line[700];
            std::snprintf(line, sizeof line, "%s: control %d \"%s\" needs %ldx%ld (%ld on one line), has %dx%d",
                          w->name, GetDlgCtrlID(control), text, need.right, need.bottom, oneLine.right, roomWidth,
                          roomHeight);
            w->found.push_back(line);
          }
        }
        SelectObject(dc, oldFont);
        ReleaseDC(control, dc);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&walk));
  return walk.found;
}

struct DialogTexts : ::testing::Test {
  std::string dir;
  void SetUp() override {
    SetProgramInstance(GetModuleHandleA(nullptr));
    dir = driver::FreshDirectory("dialog texts");
    lstrcpynA(SettingsPath, driver::Join(dir, "tolvatimer.ini").c_str(), MAX_PATH);
    ASSERT_TRUE(CreateMainWindow());
  }
  void TearDown() override {
    if (transparencyDialog != nullptr) {
      DestroyWindow(transparencyDialog);
      transparencyDialog = nullptr;
    }
    DestroyWindow(MainWindowHandle());
    SetMainWindowHandle(nullptr);
  }
};

}  // namespace

TEST_F(DialogTexts, EveryTextFitsItsControl) {
  uint64_t value = 5000;
  const struct {
    const char* name;
    std::function<void()> open;  // runs the dialog's modal loop
    std::vector<int> later;      // controls the dialog shows only later on
  } modal[] = {
      {"About box", [] { ShowAboutBox(MainWindowHandle()); }},
      {"hotkeys", [] { ShowHotkeysDialog(MainWindowHandle()); }},
      {"custom time", [&] { ShowCustomTimeDialog(MainWindowHandle(), &value); }},
      {"time format", [] { ShowTimeFormatDialog(MainWindowHandle()); }},
      {"countdown options", [&] { ShowCountdownOptions(MainWindowHandle(), &value); }, {IDC_CD_STOP_PLAY}},  // while a Test plays
      {"font", [] { ChooseDigitFont(MainWindowHandle()); }},
      {"refresh rate", [] { ShowRefreshRateDialog(MainWindowHandle()); }},
      {"title", [] { ShowTitleDialog(MainWindowHandle()); }},
  };
  std::vector<std::string> clipped;
  int looked = 0;
  for (const auto& d : modal) {
    driver::WithModalDialog(
        nullptr,
        [&](HWND dialog) {
          for (int id : d.later) {
            ShowWindow(GetDlgItem(dialog, id), SW_SHOWNA);
          }
          std::vector<std::string> found = ClippedTexts(d.name, dialog);
          clipped.insert(clipped.end(), found.begin(), found.end());
          ++looked;
          driver::PressDialogButton(dialog, IDCANCEL);
        },
        d.open);
  }
  EXPECT_EQ(looked, static_cast<int>(std::size(modal)));

  ShowTransparencyDialog(MainWindowHandle());
  ASSERT_NE(transparencyDialog, nullptr);
  for (const std::string& line : ClippedTexts("transparency", transparencyDialog)) {
    clipped.push_back(line);
  }
  if (resultsWindow == nullptr) {
    CreateResultsWindow();
  }
  ShowWindow(resultsWindow, SW_SHOWNOACTIVATE);
  for (const std::string& line : ClippedTexts("results window", resultsWindow)) {
    clipped.push_back(line);
  }
  ShowWindow(resultsWindow, SW_HIDE);

  std::string report;
  for (const std::string& line : clipped) {
    std::printf("%s\n", line.c_str());
    report += line + "\n";
  }
  EXPECT_TRUE(clipped.empty()) << report;
}
