// The Win32 side of the time format: the settings section, the locale's
// separators and clock text, the time format dialog.
#include "format/format_win.h"

#include <commctrl.h>

#include <cstring>

#include "base/handles.h"
#include "base/settings.h"
#include "base/system_colours.h"
#include "format/time_format.h"
#include "help/help.h"
#include "resources/resource.h"

namespace {

// Each key of "TimeFormat" is written once the dialog changed it.
struct TimeFormatMarks {
  bool hours, minutes, seconds, decimals, decimalsAre, leftmostZeros, round;
};
TimeFormatMarks timeFormatMarks{};  // owned here

// The unsigned fields are read through the settings reader's signed
// integers: "-1" becomes 4294967295, which the formatter holds at its limits.
static_assert(sizeof timeFormat.decimalsAre == sizeof(int32_t) && sizeof timeFormat.leftmostZeros == sizeof(int32_t),
              "read as signed 32-bit integers");
const SettingEntry kTimeFormatKeys[] = {
    YesNoSetting("Hours", &timeFormat.hours, 1, WrittenWhenChanged(&timeFormatMarks.hours)),
    YesNoSetting("Minutes", &timeFormat.minutes, 1, WrittenWhenChanged(&timeFormatMarks.minutes)),
    YesNoSetting("Seconds", &timeFormat.seconds, 1, WrittenWhenChanged(&timeFormatMarks.seconds)),
    YesNoSetting("Decimals", &timeFormat.decimals, 1, WrittenWhenChanged(&timeFormatMarks.decimals)),
    IntSetting("DecimalsAre", reinterpret_cast<int32_t*>(&timeFormat.decimalsAre), 100,
               WrittenWhenChanged(&timeFormatMarks.decimalsAre)),
    IntSetting("LeftmostZeros", reinterpret_cast<int32_t*>(&timeFormat.leftmostZeros), 2,
               WrittenWhenChanged(&timeFormatMarks.leftmostZeros)),
    IntSetting("Round", &timeFormat.round, Down, WrittenWhenChanged(&timeFormatMarks.round)),
};

}  // namespace

void LoadTimeFormat() {
  ReadSettingsTable("TimeFormat", kTimeFormatKeys);
}

bool WriteTimeFormatSettings() {
  return WriteSettingsTable("TimeFormat", kTimeFormatKeys);
}

namespace {

int QueryUserLocale(int32_t item, char* out, int32_t size) {
  const LCTYPE type = item == LocaleTimeSeparator ? LOCALE_STIME : LOCALE_SDECIMAL;
  return GetLocaleInfoA(LOCALE_USER_DEFAULT, type, out, size);
}

char clockText[kMaxTimeText + 1];  // owned by FormatClockTime: its last text

}  // namespace

void LoadLocaleSeparators() { LoadSeparatorsWith(QueryUserLocale); }

const char* FormatClockTime(const LocalTime* localTime) {
  static_assert(sizeof(LocalTime) == sizeof(SYSTEMTIME), "LocalTime is laid out as SYSTEMTIME");
  SYSTEMTIME time;
  if (localTime != nullptr) {
    std::memcpy(&time, localTime, sizeof time);
  } else {
    GetLocalTime(&time);
  }
  // GetTimeFormatA fails when the text does not fit the 21 bytes, or for a
  // time it cannot format; the display then shows a plain 24-hour clock.
  if (GetTimeFormatA(LOCALE_USER_DEFAULT, 0, &time, nullptr, clockText, sizeof clockText) == 0) {
    LocalTime fallback;
    std::memcpy(&fallback, &time, sizeof fallback);
    FormatClockFallback(fallback, timeFormat.timeSeparator, clockText);
  }
  return clockText;
}

// ---- The time format dialog ----

namespace {

const char kBalloonTitle[] = "Insufficient units to display";
const char kBalloonText[] = "At least either Minutes or Seconds must be chosen";
const char* const kFractionChoices[] = {"10", "100", "1000", "24", "25", "60"};

struct UnitBox {
  int id;
  const char* name;  // painted above the box, rotated
};
const UnitBox kUnitBoxes[] = {
    {IDC_TF_HOURS, "Hours"},
    {IDC_TF_MINUTES, "Minutes"},
    {IDC_TF_SECONDS, "Seconds"},
    {IDC_TF_DECIMALS, "Decimals"},
};

// The boxes keep each other to the unit sets the formatter knows: `target`
// is enabled only while `source` is checked (or, with enabledWhenChecked
// false, unchecked). A click on `source` re-applies its rule.
struct UnitRule {
  int source;
  int target;
  bool enabledWhenChecked;
};
const UnitRule kUnitRules[] = {
    {IDC_TF_HOURS, IDC_TF_MINUTES, false},   // with hours shown, minutes stay
    {IDC_TF_MINUTES, IDC_TF_HOURS, true},    // hours need minutes
    {IDC_TF_SECONDS, IDC_TF_DECIMALS, true}, // the fraction needs seconds
    {IDC_TF_DECIMALS, IDC_TF_SECONDS, false},// with the fraction shown, seconds stay
};

// What the open dialog holds besides its controls. One dialog at a time; the
// record is static because WM_SETFONT arrives before WM_INITDIALOG.
struct TimeFormatDialogState {
  HFONT labelFont;  // the unit names, rotated by 45 degrees
  int labelOffset;  // pixels from a box's top up to its name
  HWND balloon;     // "insufficient units" tooltip, owned by the dialog
  bool balloonShown;
};
TimeFormatDialogState dialogState;  // owned by the time format dialog while it is open

bool IsChecked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }

void ApplyRulesOf(HWND dialog, int source) {
  for (const UnitRule& rule : kUnitRules) {
    if (rule.source == source) {
      EnableWindow(GetDlgItem(dialog, rule.target), IsChecked(dialog, source) == rule.enabledWhenChecked);
    }
  }
  if (source == IDC_TF_DECIMALS) {
    const int show = IsChecked(dialog, IDC_TF_DECIMALS) ? SW_SHOW : SW_HIDE;
    ShowWindow(GetDlgItem(dialog, IDC_TF_DECIMALS_LABEL), show);
    ShowWindow(GetDlgItem(dialog, IDC_TF_DECIMALS_ARE), show);
  }
}

void DeleteLabelFont() {
  if (dialogState.labelFont != nullptr) {
    DeleteObject(dialogState.labelFont);
    dialogState.labelFont = nullptr;
  }
}

void OnSetFont(HFONT font) {
  LOGFONTA description;
  if (font == nullptr || GetObjectA(font, sizeof description, &description) == 0) {
    return;
  }
  description.lfEscapement = 450;  // tenths of a degree: rising to the right
  description.lfOrientation = 450;
  lstrcpynA(description.lfFaceName, "Tahoma", LF_FACESIZE);
  DeleteLabelFont();
  dialogState.labelFont = CreateFontIndirectA(&description);
  // A height of -11 gives 16 pixels.
  dialogState.labelOffset = -description.lfHeight - description.lfHeight / 2;
}

void OnPaint(HWND dialog) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(dialog, &paint);
  HGDIOBJ oldFont = dialogState.labelFont != nullptr ? SelectObject(dc, dialogState.labelFont) : nullptr;
  SetBkMode(dc, TRANSPARENT);
  // A paint's device context starts with black text, whatever the scheme.
  SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  for (const UnitBox& box : kUnitBoxes) {
    RECT rect;
    GetWindowRect(GetDlgItem(dialog, box.id), &rect);
    POINT corner = {rect.left, rect.top};
    ScreenToClient(dialog, &corner);
    TextOutA(dc, corner.x, corner.y - dialogState.labelOffset, box.name, lstrlenA(box.name));
  }
  if (oldFont != nullptr) {
    SelectObject(dc, oldFont);
  }
  EndPaint(dialog, &paint);
}

TOOLINFOA BalloonTool(HWND dialog) {
  TOOLINFOA tool = {};
  tool.cbSize = TTTOOLINFOA_V2_SIZE;  // accepted by every comctl32 version
  tool.uFlags = TTF_TRACK | TTF_ABSOLUTE;
  tool.hwnd = dialog;
  tool.uId = 1;
  tool.lpszText = const_cast<char*>(kBalloonText);
  return tool;
}

void CreateBalloon(HWND dialog) {
  dialogState.balloonShown = false;
  dialogState.balloon =
      CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_BALLOON | TTS_ALWAYSTIP,
                      CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, dialog, nullptr, ProgramInstance(), nullptr);
  TOOLINFOA tool = BalloonTool(dialog);
  SendMessageA(dialogState.balloon, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
  SendMessageA(dialogState.balloon, TTM_SETTITLEA, TTI_ERROR, reinterpret_cast<LPARAM>(kBalloonTitle));
}

// The balloon points at the bottom-right corner of the "s" box, read when it
// is shown so that a moved dialog still gets it in the right place. The
// dialog captures the mouse: the next button press anywhere hides it.
void ShowBalloon(HWND dialog) {
  RECT rect;
  GetWindowRect(GetDlgItem(dialog, IDC_TF_SECONDS), &rect);
  SendMessageA(dialogState.balloon, TTM_TRACKPOSITION, 0, MAKELPARAM(rect.right, rect.bottom));
  TOOLINFOA tool = BalloonTool(dialog);
  SendMessageA(dialogState.balloon, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
  dialogState.balloonShown = true;
  SetCapture(dialog);
}

void HideBalloon(HWND dialog) {
  if (!dialogState.balloonShown) {
    return;
  }
  dialogState.balloonShown = false;  // before ReleaseCapture, which comes back here
  TOOLINFOA tool = BalloonTool(dialog);
  SendMessageA(dialogState.balloon, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&tool));
  if (GetCapture() == dialog) {
    ReleaseCapture();
  }
}

void OnInitDialog(HWND dialog, const TimeFormat& format) {
  SendDlgItemMessageA(dialog, IDC_TF_ZEROS_SPIN, UDM_SETRANGE32, 1, 5);
  const uint32_t zeros = format.leftmostZeros;
  SendDlgItemMessageA(dialog, IDC_TF_ZEROS_SPIN, UDM_SETPOS32, 0, zeros < 1 ? 1 : zeros > 5 ? 5 : zeros);
  SetDlgItemInt(dialog, IDC_TF_ZEROS, format.leftmostZeros, FALSE);

  // The boxes show the units the formatter really shows: a settings file can
  // hold a set (hours without minutes, say) from which the rules below would
  // leave no box enabled to mend it.
  const ShownUnits units = shownUnits(format);
  const bool checked[] = {units.hours, units.minutes, units.seconds, units.fraction};
  for (int i = 0; i < 4; ++i) {
    CheckDlgButton(dialog, kUnitBoxes[i].id, checked[i] ? BST_CHECKED : BST_UNCHECKED);
  }
  for (const UnitBox& box : kUnitBoxes) {
    ApplyRulesOf(dialog, box.id);
  }

  HWND combo = GetDlgItem(dialog, IDC_TF_DECIMALS_ARE);
  COMBOBOXINFO info = {};
  info.cbSize = sizeof info;
  if (GetComboBoxInfo(combo, &info) && info.hwndItem != nullptr) {
    SetWindowLongPtrA(info.hwndItem, GWL_STYLE, GetWindowLongPtrA(info.hwndItem, GWL_STYLE) | ES_NUMBER);
  }
  for (const char* choice : kFractionChoices) {
    SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(choice));
  }
  SetDlgItemInt(dialog, IDC_TF_DECIMALS_ARE, format.decimalsAre, FALSE);

  // An unknown rounding value acts as Down, so that is the button shown.
  const int32_t round = format.round >= Down && format.round <= Up ? format.round : Down;
  CheckRadioButton(dialog, IDC_TF_ROUND_DOWN, IDC_TF_ROUND_UP, IDC_TF_ROUND_DOWN + round);

  CreateBalloon(dialog);
}

void OnOk(HWND dialog) {
  if (!IsChecked(dialog, IDC_TF_MINUTES) && !IsChecked(dialog, IDC_TF_SECONDS)) {
    ShowBalloon(dialog);
    return;
  }
  TimeFormat* format = reinterpret_cast<TimeFormat*>(GetWindowLongPtrA(dialog, GWLP_USERDATA));
  char text[32];
  GetDlgItemTextA(dialog, IDC_TF_ZEROS, text, sizeof text);
  format->leftmostZeros = ReadFieldNumber(text, 1, 5);
  format->hours = IsChecked(dialog, IDC_TF_HOURS);
  format->minutes = IsChecked(dialog, IDC_TF_MINUTES);
  format->seconds = IsChecked(dialog, IDC_TF_SECONDS);
  format->decimals = IsChecked(dialog, IDC_TF_DECIMALS);
  GetDlgItemTextA(dialog, IDC_TF_DECIMALS_ARE, text, sizeof text);
  format->decimalsAre = ReadFieldNumber(text, 2, 1000);
  format->round = IsChecked(dialog, IDC_TF_ROUND_DOWN) ? Down : IsChecked(dialog, IDC_TF_ROUND_UP) ? Up : Nearest;
  EndDialog(dialog, IDOK);
}

void OnCommand(HWND dialog, int id, int code) {
  switch (id) {
    case IDOK:
      OnOk(dialog);
      break;
    case IDCANCEL:
      EndDialog(dialog, IDCANCEL);
      break;
    case IDC_TF_HOURS:
    case IDC_TF_MINUTES:
    case IDC_TF_SECONDS:
    case IDC_TF_DECIMALS:
      if (code == BN_CLICKED) {
        ApplyRulesOf(dialog, id);
      }
      break;
    default:
      break;
  }
}

INT_PTR CALLBACK TimeFormatDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SETFONT:
      OnSetFont(reinterpret_cast<HFONT>(wParam));
      return FALSE;  // the dialog manager keeps the font for the controls
    case WM_INITDIALOG:
      SetWindowLongPtrA(dialog, GWLP_USERDATA, lParam);
      OnInitDialog(dialog, *reinterpret_cast<const TimeFormat*>(lParam));
      return TRUE;
    case WM_PAINT:
      OnPaint(dialog);
      return TRUE;
    case WM_SYSCOLORCHANGE:
    case WM_SETTINGCHANGE:
      if (IsSchemeChange(message, wParam)) {
        RepaintForScheme(dialog);
      }
      return FALSE;
    case WM_LBUTTONDOWN:
    case WM_CAPTURECHANGED:  // another window took the mouse: the balloon goes too
      HideBalloon(dialog);
      return TRUE;
    case WM_COMMAND:
      OnCommand(dialog, LOWORD(wParam), HIWORD(wParam));
      return TRUE;
    case WM_HELP:
      ShowContextHelp(HELP_TOPIC_TIME_FORMAT, kHelpWindowContext);
      return TRUE;
    case WM_DESTROY:
      DestroyWindow(dialogState.balloon);  // already gone when Windows destroyed the owned windows first
      dialogState.balloon = nullptr;
      dialogState.balloonShown = false;
      DeleteLabelFont();
      return FALSE;
    default:
      return FALSE;
  }
}

}  // namespace

bool ShowTimeFormatDialog(HWND owner) {
  TimeFormat edited = timeFormat;
  if (DialogBoxParamA(ProgramInstance(), MAKEINTRESOURCEA(IDD_TIME_FORMAT), owner, TimeFormatDialogProc,
                      reinterpret_cast<LPARAM>(&edited)) != IDOK) {
    return false;
  }
  // Only the dialog's fields: the separators may have been reloaded by a
  // change of the regional settings while the dialog was open.
  TimeFormatMarks& marks = timeFormatMarks;
  StoreChosenSetting(&timeFormat.hours, edited.hours, &marks.hours);
  StoreChosenSetting(&timeFormat.minutes, edited.minutes, &marks.minutes);
  StoreChosenSetting(&timeFormat.seconds, edited.seconds, &marks.seconds);
  StoreChosenSetting(&timeFormat.decimals, edited.decimals, &marks.decimals);
  StoreChosenSetting(&timeFormat.decimalsAre, edited.decimalsAre, &marks.decimalsAre);
  StoreChosenSetting(&timeFormat.leftmostZeros, edited.leftmostZeros, &marks.leftmostZeros);
  StoreChosenSetting(&timeFormat.round, edited.round, &marks.round);
  return true;
}
