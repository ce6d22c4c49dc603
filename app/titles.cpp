// The window titles, the compact-mode tooltip and the title dialog.
#include "app/titles.h"

#include <commctrl.h>
#include <shlwapi.h>

#include "app/app.h"
#include "app/window_modes.h"
#include "base/handles.h"
#include "display/display.h"
#include "help/help.h"
#include "resources/resource.h"
#include "results/results.h"
#include "results/stopwatch_file_win.h"

int32_t titleMode = TitleFromFile;
char customTitle[128] = "";

namespace {

const char kProduct[] = "Tolva Timer";
const char kResultsSuffix[] = " / Results";
// 255 characters less " - ", the product and " / Results".
constexpr int kLongestName = 231;

// The record's size is the platform's own (72 bytes in a 64-bit program),
// not the 48 of the 32-bit layout.
TTTOOLINFOA DigitsTool(char* text) {
  TTTOOLINFOA tool{};
  tool.cbSize = sizeof tool;
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = MainWindowHandle();
  tool.uId = reinterpret_cast<UINT_PTR>(digitsWindow);
  tool.lpszText = text;
  return tool;
}

// The chosen name, cut to what the title buffer leaves room for.
void TitleName(char* name) {
  name[0] = '\0';
  if (titleMode == TitleCustom) {
    lstrcpynA(name, customTitle, kLongestName + 1);
  } else if (CurrentStopwatchFile[0] != '\0') {
    char file[MAX_PATH];
    lstrcpynA(file, PathFindFileNameA(CurrentStopwatchFile), MAX_PATH);
    PathRemoveExtensionA(file);
    lstrcpynA(name, file, kLongestName + 1);
  }
}

INT_PTR CALLBACK TitleDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      CheckRadioButton(dialog, IDC_TITLE_FILE_NAME, IDC_TITLE_CUSTOM,
                       titleMode == TitleCustom ? IDC_TITLE_CUSTOM : IDC_TITLE_FILE_NAME);
      SendDlgItemMessageA(dialog, IDC_TITLE_TEXT, EM_LIMITTEXT, sizeof customTitle - 1, 0);
      SetDlgItemTextA(dialog, IDC_TITLE_TEXT, customTitle);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK:
          titleMode = IsDlgButtonChecked(dialog, IDC_TITLE_CUSTOM) == BST_CHECKED ? TitleCustom : TitleFromFile;
          GetDlgItemTextA(dialog, IDC_TITLE_TEXT, customTitle, sizeof customTitle);
          UpdateTitle();
          EndDialog(dialog, IDOK);
          return TRUE;
        case IDCANCEL:
          EndDialog(dialog, IDCANCEL);
          return TRUE;
        default:
          return FALSE;
      }
    case WM_HELP:
      ShowContextHelp(HELP_TOPIC_TITLE, kHelpWindowContext);
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace

void CreateTooltip(HWND parent) {
  // The tip has no owner. Under Wine, a window that owns a topmost pop-up
  // cannot itself be made topmost: SetWindowPos(HWND_TOPMOST) raises the
  // owned tip and puts the owner just below it, outside the topmost band, so
  // a compact window would not stay on top. The main window destroys the
  // tip with itself (DestroyTooltip), as ownership would have.
  (void)parent;
  app.tooltip = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, TTS_ALWAYSTIP, CW_USEDEFAULT,
                                CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, ProgramInstance(), nullptr);
  TTTOOLINFOA tool = DigitsTool(nullptr);
  SendMessageA(app.tooltip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
}

void DestroyTooltip() {
  if (app.tooltip != nullptr) {
    DestroyWindow(app.tooltip);
    app.tooltip = nullptr;
  }
}

void HideShownTip() {
  if (Compact != 0 && app.tooltip != nullptr) {
    // Deactivating hides a tip that is showing.
    SendMessageA(app.tooltip, TTM_ACTIVATE, FALSE, 0);
    SendMessageA(app.tooltip, TTM_ACTIVATE, TRUE, 0);
  }
}

void UpdateTitle() {
  char name[kLongestName + 1];
  TitleName(name);
  if (app.tooltip != nullptr) {
    TTTOOLINFOA tool = DigitsTool(name);  // an empty name shows no tip
    SendMessageA(app.tooltip, TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&tool));
  }
  char title[256];
  wsprintfA(title, "%s%s%s", name, name[0] != '\0' ? " - " : "", kProduct);
  if (MainWindowHandle() != nullptr) {
    SetWindowTextA(MainWindowHandle(), title);
  }
  lstrcatA(title, kResultsSuffix);
  if (resultsWindow != nullptr) {
    SetWindowTextA(resultsWindow, title);
  }
}

void ShowTitleDialog(HWND owner) {
  DialogBoxParamA(ProgramInstance(), MAKEINTRESOURCEA(IDD_TITLE), owner, TitleDialogProc, 0);
}
