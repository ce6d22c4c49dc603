// The four time fields on a dialog, and the custom time dialog 114.
#include "format/custom_time.h"

#include <commctrl.h>

#include "base/handles.h"
#include "base/message.h"
#include "format/custom_time_fields.h"
#include "help/help.h"
#include "resources/resource.h"

namespace {

struct TimeFieldControls {
  int edit;
  int upDown;
};

// In TimeFieldIndex order.
const TimeFieldControls kFieldControls[FieldCount] = {
    {IDC_TIME_HOURS, IDC_TIME_HOURS_SPIN},
    {IDC_TIME_MINUTES, IDC_TIME_MINUTES_SPIN},
    {IDC_TIME_SECONDS, IDC_TIME_SECONDS_SPIN},
    {IDC_TIME_FRACTION, IDC_TIME_FRACTION_SPIN},
};

}  // namespace

void SetupTimeFields(HWND dialog) {
  const TimeFieldLayout layout = LayoutTimeFields(timeFormat);
  SetDlgItemTextA(dialog, IDC_TIME_FRACTION_UNIT, TimeFieldUnit(FieldFraction, timeFormat));
  for (int i = 0; i < FieldCount; ++i) {
    if (layout.shown[i]) {
      SendDlgItemMessageA(dialog, kFieldControls[i].upDown, UDM_SETRANGE32, 0, static_cast<LPARAM>(layout.high[i]));
    } else {
      // The arrows too: they would write into the disabled field, which
      // still counts when the fields are read.
      EnableWindow(GetDlgItem(dialog, kFieldControls[i].edit), FALSE);
      EnableWindow(GetDlgItem(dialog, kFieldControls[i].upDown), FALSE);
    }
  }
}

void ShowTimeFields(HWND dialog, int64_t value) {
  const TimeFieldLayout layout = LayoutTimeFields(timeFormat);
  uint32_t numbers[FieldCount] = {};
  TimeFieldNumbers(value, numbers);
  for (int i = 0; i < FieldCount; ++i) {
    if (layout.shown[i]) {
      SetDlgItemInt(dialog, kFieldControls[i].edit, numbers[i], FALSE);
    }
  }
}

bool ReadCheckedTimeFields(HWND dialog, uint64_t* value) {
  uint32_t numbers[FieldCount];
  for (int i = 0; i < FieldCount; ++i) {
    char text[32];
    GetDlgItemTextA(dialog, kFieldControls[i].edit, text, sizeof text);
    numbers[i] = ReadFieldNumber(text, 0, UINT32_MAX);
  }
  const FieldOverflow overflow = CheckTimeFields(numbers, timeFormat);
  if (overflow.field == FieldCount) {
    *value = TimeFromFieldNumbers(numbers, timeFormat);
    return true;
  }
  // Every largest number is below 2^32: hours 32767, milliseconds 4294967.
  ShowMessage(MB_ICONWARNING | MB_OK, "%s can be at most %lu here.\n\nThe longest time is 32767:59:59.999.",
              TimeFieldName(overflow.field, timeFormat), static_cast<unsigned long>(overflow.largest));
  HWND field = GetDlgItem(dialog, kFieldControls[overflow.field].edit);
  SendMessageA(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(field), TRUE);
  SendMessageA(field, EM_SETSEL, 0, -1);
  return false;
}

INT_PTR CALLBACK CustomTimeProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      SetWindowLongPtrA(dialog, DWLP_USER, lParam);
      SetupTimeFields(dialog);
      ShowTimeFields(dialog, static_cast<int64_t>(*reinterpret_cast<const uint64_t*>(lParam)));
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK:
          if (ReadCheckedTimeFields(dialog, reinterpret_cast<uint64_t*>(GetWindowLongPtrA(dialog, DWLP_USER)))) {
            EndDialog(dialog, IDOK);
          }
          return TRUE;
        case IDCANCEL:  // Esc and the close box; the dialog has no such button
          EndDialog(dialog, IDCANCEL);
          return TRUE;
        default:
          return FALSE;
      }
    case WM_HELP:
      ShowContextHelp(HELP_TOPIC_CUSTOM_TIME, kHelpWindowContext);
      return TRUE;
    default:
      return FALSE;
  }
}

bool ShowCustomTimeDialog(HWND owner, uint64_t* value) {
  return DialogBoxParamA(ProgramInstance(), MAKEINTRESOURCEA(IDD_CUSTOM_TIME), owner, CustomTimeProc,
                         reinterpret_cast<LPARAM>(value)) == IDOK;
}
