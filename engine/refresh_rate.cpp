// The display refresh rate: its settings key and its dialog.
#include "engine/refresh_rate.h"

#include <commctrl.h>

#include <cstdio>

#include "base/handles.h"
#include "base/settings.h"
#include "base/window_dpi.h"
#include "engine/engine.h"
#include "resources/resource.h"

bool RefreshFreqChanged = false;

namespace {

int32_t savedFreq = 100;  // the rate the dialog opened with, for Cancel

// The slider's top is 100 Hz: its position runs the other way.
constexpr int kSliderEnds = 101;

void ShowFrequency(HWND dialog) {
  char text[16];
  std::snprintf(text, sizeof text, "%u Hz", static_cast<unsigned>(RefreshFreq));
  SetDlgItemTextA(dialog, IDC_REFRESH_VALUE, text);
}

// A stopped engine picks the rate up at its next Start.
void RetimeRunningDisplay() {
  if (engine.refreshTimer != 0) {
    SetRefreshTimer();
  }
}

INT_PTR CALLBACK RefreshRateDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  HWND slider = GetDlgItem(dialog, IDC_REFRESH_SLIDER);
  switch (message) {
    case WM_INITDIALOG:
      savedFreq = RefreshFreq;
      SendMessageA(slider, TBM_SETRANGE, FALSE, MAKELPARAM(1, 100));
      SendMessageA(slider, TBM_SETTICFREQ, 5, 0);
      SendMessageA(slider, TBM_SETPOS, TRUE, kSliderEnds - RefreshFreq);
      ShowFrequency(dialog);
      WidenToCaption(dialog);  // the narrow slider's dialog is narrower than its caption
      return TRUE;
    case WM_VSCROLL:
      SetRefreshFreq(kSliderEnds - static_cast<int32_t>(SendMessageA(slider, TBM_GETPOS, 0, 0)));
      ShowFrequency(dialog);
      RetimeRunningDisplay();
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK:
          MarkSettingChanged(&RefreshFreqChanged, RefreshFreq != savedFreq);
          EndDialog(dialog, IDOK);
          return TRUE;
        case IDCANCEL:
          SetRefreshFreq(savedFreq);
          RetimeRunningDisplay();
          EndDialog(dialog, IDCANCEL);
          return TRUE;
        default:
          return FALSE;
      }
    default:
      return FALSE;
  }
}

}  // namespace

void ShowRefreshRateDialog(HWND owner) {
  DialogBoxParamA(ProgramInstance(), MAKEINTRESOURCEA(IDD_REFRESH), owner, RefreshRateDialogProc, 0);
}
