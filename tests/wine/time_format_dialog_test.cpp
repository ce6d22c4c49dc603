// The time format dialog, opened for real through ShowTimeFormatDialog: a
// thread timer fires inside the dialog's own message loop and drives it.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "base/handles.h"
#include "format/format_win.h"
#include "format/time_format.h"
#include "resources/resource.h"

namespace {

const TimeFormat kDefaults = {1, 1, 1, 1, 100, 2, Down, ':', '.'};

std::function<void(HWND)> dialogScript;  // what the timer does with the open dialog

BOOL CALLBACK FindTimeFormatDialog(HWND window, LPARAM found) {
  char caption[64] = "";
  GetWindowTextA(window, caption, sizeof caption);
  if (IsWindowVisible(window) && std::strcmp(caption, "Tolva Stopwatch - Time format") == 0) {
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
  }
  return TRUE;
}

void CALLBACK RunDialogScript(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND dialog = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), FindTimeFormatDialog, reinterpret_cast<LPARAM>(&dialog));
  static int attempts = 0;
  if (dialog == nullptr) {
    if (++attempts == 250) {  // five seconds without the dialog: end the wait
      KillTimer(nullptr, timer);
      ADD_FAILURE() << "the time format dialog did not show";
      PostQuitMessage(0);
    }
    return;  // not shown yet: the timer comes again
  }
  attempts = 0;
  KillTimer(nullptr, timer);
  dialogScript(dialog);
  if (IsWindowVisible(dialog)) {
    EndDialog(dialog, IDCANCEL);  // a script that stopped early must not leave the dialog open
  }
}

// Opens the dialog modally, runs `script` in it, and returns what
// ShowTimeFormatDialog returned.
bool RunDialog(std::function<void(HWND)> script) {
  dialogScript = std::move(script);
  UINT_PTR timer = SetTimer(nullptr, 0, 20, RunDialogScript);
  bool ok = ShowTimeFormatDialog(nullptr);
  KillTimer(nullptr, timer);
  return ok;
}

class TimeFormatDialogTest : public testing::Test {
 protected:
  void SetUp() override {
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_STANDARD_CLASSES | ICC_BAR_CLASSES | ICC_UPDOWN_CLASS};
    InitCommonControlsEx(&controls);
    SetProgramInstance(GetModuleHandleA(nullptr));
    timeFormat = kDefaults;
  }
};

bool Checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }
bool Enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }
bool Visible(HWND dialog, int id) { return IsWindowVisible(GetDlgItem(dialog, id)) != FALSE; }

// A click as the user can make it: only on an enabled control.
void Click(HWND dialog, int id) {
  ASSERT_TRUE(Enabled(dialog, id)) << "control " << id << " is greyed";
  SendDlgItemMessageA(dialog, id, BM_CLICK, 0, 0);
}

void PressOk(HWND dialog) { SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0); }

std::string Text(HWND dialog, int id) {
  char text[64] = "";
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return text;
}

HWND ComboEdit(HWND dialog) {
  COMBOBOXINFO info = {};
  info.cbSize = sizeof info;
  GetComboBoxInfo(GetDlgItem(dialog, IDC_TF_DECIMALS_ARE), &info);
  return info.hwndItem;
}

void Type(HWND edit, const char* keys) {
  for (const char* k = keys; *k != '\0'; ++k) {
    SendMessageA(edit, WM_CHAR, static_cast<WPARAM>(*k), 1);
  }
}

struct BalloonSearch {
  HWND dialog;
  HWND balloon;
};
BOOL CALLBACK FindBalloon(HWND window, LPARAM param) {
  auto* search = reinterpret_cast<BalloonSearch*>(param);
  char className[64] = "";
  GetClassNameA(window, className, sizeof className);
  if (GetWindow(window, GW_OWNER) == search->dialog && lstrcmpiA(className, TOOLTIPS_CLASSA) == 0) {
    search->balloon = window;
    return FALSE;
  }
  return TRUE;
}
HWND Balloon(HWND dialog) {
  BalloonSearch search = {dialog, nullptr};
  EnumThreadWindows(GetCurrentThreadId(), FindBalloon, reinterpret_cast<LPARAM>(&search));
  return search.balloon;
}

bool SameFormat(const TimeFormat& a, const TimeFormat& b) {
  return a.hours == b.hours && a.minutes == b.minutes && a.seconds == b.seconds && a.decimals == b.decimals &&
         a.decimalsAre == b.decimalsAre && a.leftmostZeros == b.leftmostZeros && a.round == b.round &&
         a.timeSeparator == b.timeSeparator && a.decimalSeparator == b.decimalSeparator;
}

}  // namespace

TEST_F(TimeFormatDialogTest, BoxesFollowTheRulesAndNoUnitShowsTheBalloon) {
  bool ok = RunDialog([](HWND dialog) {
    // All four shown: hours keep minutes, the fraction keeps seconds.
    EXPECT_TRUE(Checked(dialog, IDC_TF_HOURS) && Checked(dialog, IDC_TF_MINUTES) && Checked(dialog, IDC_TF_SECONDS) &&
                Checked(dialog, IDC_TF_DECIMALS));
    EXPECT_FALSE(Enabled(dialog, IDC_TF_MINUTES));
    EXPECT_FALSE(Enabled(dialog, IDC_TF_SECONDS));
    EXPECT_TRUE(Visible(dialog, IDC_TF_DECIMALS_LABEL) && Visible(dialog, IDC_TF_DECIMALS_ARE));

    Click(dialog, IDC_TF_HOURS);
    EXPECT_TRUE(Enabled(dialog, IDC_TF_MINUTES));
    Click(dialog, IDC_TF_MINUTES);
    EXPECT_FALSE(Enabled(dialog, IDC_TF_HOURS));
    Click(dialog, IDC_TF_DECIMALS);
    EXPECT_TRUE(Enabled(dialog, IDC_TF_SECONDS));
    EXPECT_FALSE(Visible(dialog, IDC_TF_DECIMALS_LABEL) || Visible(dialog, IDC_TF_DECIMALS_ARE));
    Click(dialog, IDC_TF_SECONDS);
    EXPECT_FALSE(Enabled(dialog, IDC_TF_DECIMALS));
    SetDlgItemTextA(dialog, IDC_TF_DECIMALS_ARE, "5000");

    // No unit at all: OK keeps the dialog open under the balloon.
    PressOk(dialog);
    HWND balloon = Balloon(dialog);
    ASSERT_NE(balloon, nullptr);
    EXPECT_TRUE(IsWindowVisible(balloon));
    EXPECT_TRUE(IsWindowVisible(dialog));
    EXPECT_EQ(GetCapture(), dialog);
    EXPECT_TRUE(SameFormat(timeFormat, kDefaults));

    // The next button press anywhere hides it.
    SendMessageA(dialog, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    EXPECT_FALSE(IsWindowVisible(balloon));
    EXPECT_EQ(GetCapture(), nullptr);

    // Checking the seconds again lets the fraction back.
    Click(dialog, IDC_TF_SECONDS);
    EXPECT_TRUE(Enabled(dialog, IDC_TF_DECIMALS));
    Click(dialog, IDC_TF_DECIMALS);
    EXPECT_FALSE(Enabled(dialog, IDC_TF_SECONDS));
    EXPECT_TRUE(Visible(dialog, IDC_TF_DECIMALS_ARE));
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  });
  EXPECT_FALSE(ok);
  EXPECT_TRUE(SameFormat(timeFormat, kDefaults));
}

TEST_F(TimeFormatDialogTest, OkStoresTheFieldsHeldAtTheirLimits) {
  struct Case {
    const char* zeros;
    const char* decimalsAre;
    int roundButton;
    uint32_t leftmostZeros;
    uint32_t storedDecimalsAre;
    int32_t round;
    const char* zeroText;  // FormatTime(0) by the stored format
  } cases[] = {
      {"9", "5000", IDC_TF_ROUND_UP, 5, 1000, Up, "00000:00.000"},
      {"", "1", IDC_TF_ROUND_NEAREST, 1, 2, Nearest, "0:00.0"},
      {"3", "30", IDC_TF_ROUND_DOWN, 3, 30, Down, "000:00.00"},
      {"99999999999", "99999999999", IDC_TF_ROUND_DOWN, 5, 1000, Down, "00000:00.000"},
  };
  for (const Case& c : cases) {
    timeFormat = kDefaults;
    timeFormat.timeSeparator = '.';
    timeFormat.decimalSeparator = ',';
    bool ok = RunDialog([&c](HWND dialog) {
      Click(dialog, IDC_TF_HOURS);
      SetDlgItemTextA(dialog, IDC_TF_ZEROS, c.zeros);
      SetDlgItemTextA(dialog, IDC_TF_DECIMALS_ARE, c.decimalsAre);
      Click(dialog, c.roundButton);
      PressOk(dialog);
    });
    EXPECT_TRUE(ok) << c.zeros << " / " << c.decimalsAre;
    EXPECT_EQ(timeFormat.hours, 0);
    EXPECT_EQ(timeFormat.minutes, 1);
    EXPECT_EQ(timeFormat.seconds, 1);
    EXPECT_EQ(timeFormat.decimals, 1);
    EXPECT_EQ(timeFormat.leftmostZeros, c.leftmostZeros) << c.zeros;
    EXPECT_EQ(timeFormat.decimalsAre, c.storedDecimalsAre) << c.decimalsAre;
    EXPECT_EQ(timeFormat.round, c.round);
    // The separators are the locale's, not the dialog's.
    EXPECT_EQ(timeFormat.timeSeparator, '.');
    EXPECT_EQ(timeFormat.decimalSeparator, ',');
    timeFormat.timeSeparator = ':';
    timeFormat.decimalSeparator = '.';
    EXPECT_STREQ(FormatTime(0), c.zeroText);
  }
}

TEST_F(TimeFormatDialogTest, CancelAfterChangesKeepsTheFormat) {
  bool ok = RunDialog([](HWND dialog) {
    Click(dialog, IDC_TF_HOURS);
    Click(dialog, IDC_TF_DECIMALS);
    Click(dialog, IDC_TF_ROUND_UP);
    SetDlgItemTextA(dialog, IDC_TF_ZEROS, "4");
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  });
  EXPECT_FALSE(ok);
  EXPECT_TRUE(SameFormat(timeFormat, kDefaults));
  EXPECT_STREQ(FormatTime(3723456), "01:02:03.45");
}

TEST_F(TimeFormatDialogTest, FieldsStartFromTheFormatAndTheComboTakesDigitsOnly) {
  timeFormat = {1, 1, 1, 1, 25, 3, Nearest, ':', '.'};
  bool ok = RunDialog([](HWND dialog) {
    EXPECT_EQ(Text(dialog, IDC_TF_ZEROS), "3");
    EXPECT_EQ(Text(dialog, IDC_TF_DECIMALS_ARE), "25");
    EXPECT_TRUE(Checked(dialog, IDC_TF_ROUND_NEAREST));
    EXPECT_FALSE(Checked(dialog, IDC_TF_ROUND_DOWN) || Checked(dialog, IDC_TF_ROUND_UP));

    HWND combo = GetDlgItem(dialog, IDC_TF_DECIMALS_ARE);
    const char* expected[] = {"10", "100", "1000", "24", "25", "60"};
    ASSERT_EQ(SendMessageA(combo, CB_GETCOUNT, 0, 0), 6);
    for (int i = 0; i < 6; ++i) {
      char item[16] = "";
      SendMessageA(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(item));
      EXPECT_STREQ(item, expected[i]);
    }
    HWND edit = ComboEdit(dialog);
    ASSERT_NE(edit, nullptr);
    SetWindowTextA(edit, "");
    Type(edit, "6x0-");
    EXPECT_EQ(Text(dialog, IDC_TF_DECIMALS_ARE), "60");
    SetWindowTextA(GetDlgItem(dialog, IDC_TF_ZEROS), "");
    Type(GetDlgItem(dialog, IDC_TF_ZEROS), "a4");
    EXPECT_EQ(Text(dialog, IDC_TF_ZEROS), "4");
    PressOk(dialog);
  });
  EXPECT_TRUE(ok);
  EXPECT_EQ(timeFormat.decimalsAre, 60u);
  EXPECT_EQ(timeFormat.leftmostZeros, 4u);
  EXPECT_EQ(timeFormat.round, Nearest);
}

// A settings file can hold what the dialog cannot make; the boxes show what
// the formatter really shows, and an unknown rounding shows as down.
TEST_F(TimeFormatDialogTest, OpensOnSettingsTheDialogCannotProduce) {
  struct Case {
    TimeFormat format;
    bool hours, minutes, seconds, decimals;
    int roundButton;
  } cases[] = {
      {{1, 0, 1, 1, 0, 9, 7, ':', '.'}, false, false, true, true, IDC_TF_ROUND_DOWN},
      {{1, 0, 0, 1, 100, 2, Up, ':', '.'}, false, false, true, true, IDC_TF_ROUND_UP},
      {{1, 1, 0, 1, 100, 2, -1, ':', '.'}, true, true, false, false, IDC_TF_ROUND_DOWN},
      {{0, 0, 0, 0, 100, 2, Down, ':', '.'}, false, false, false, false, IDC_TF_ROUND_DOWN},
  };
  for (const Case& c : cases) {
    timeFormat = c.format;
    RunDialog([&c](HWND dialog) {
      EXPECT_EQ(Checked(dialog, IDC_TF_HOURS), c.hours);
      EXPECT_EQ(Checked(dialog, IDC_TF_MINUTES), c.minutes);
      EXPECT_EQ(Checked(dialog, IDC_TF_SECONDS), c.seconds);
      EXPECT_EQ(Checked(dialog, IDC_TF_DECIMALS), c.decimals);
      EXPECT_TRUE(Checked(dialog, c.roundButton));
      // Some box can always be changed: minutes, or seconds when there is no fraction.
      EXPECT_TRUE(Enabled(dialog, IDC_TF_MINUTES) || Enabled(dialog, IDC_TF_SECONDS) ||
                  Enabled(dialog, IDC_TF_HOURS));
      SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    });
  }
  // OK on the first one stores the shown set and the held numbers.
  timeFormat = cases[0].format;
  EXPECT_TRUE(RunDialog(PressOk));
  EXPECT_TRUE(SameFormat(timeFormat, TimeFormat{0, 0, 1, 1, 2, 5, Down, ':', '.'}));
}

TEST_F(TimeFormatDialogTest, PaintsTheUnitNamesAboveTheBoxes) {
  RunDialog([](HWND dialog) {
    UpdateWindow(dialog);
    // The rising names start above each box and run up to its right; below
    // the boxes' row nothing is painted in the same width.
    auto inkAbove = [dialog](int id, int fromY, int toY) {
      RECT box;
      GetWindowRect(GetDlgItem(dialog, id), &box);
      POINT corner = {box.left, box.top};
      ScreenToClient(dialog, &corner);
      HDC dc = GetDC(dialog);
      COLORREF background = GetSysColor(COLOR_BTNFACE);
      int ink = 0;
      for (int y = corner.y - toY; y < corner.y - fromY; ++y) {
        for (int x = corner.x; x < corner.x + 45; ++x) {
          COLORREF pixel = GetPixel(dc, x, y);
          if (pixel != CLR_INVALID && pixel != background) {
            ++ink;
          }
        }
      }
      ReleaseDC(dialog, dc);
      return ink;
    };
    for (int id = IDC_TF_HOURS; id <= IDC_TF_DECIMALS; ++id) {
      EXPECT_GT(inkAbove(id, 4, 50), 20) << "box " << id;
    }
  });
}
