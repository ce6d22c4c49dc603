// The program's own dialogs hosted modeless in a test program.
#include "tests/support/hosted_dialog.h"

#include <commctrl.h>

namespace driver {

HWND HostDialog(int resource, DLGPROC procedure, LPARAM param) {
  INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_STANDARD_CLASSES | ICC_UPDOWN_CLASS};
  InitCommonControlsEx(&controls);
  HWND dialog = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(resource), nullptr, procedure, param);
  if (dialog != nullptr) {
    SetWindowPos(dialog, nullptr, -3000, -3000, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(dialog, SW_SHOWNOACTIVATE);
  }
  return dialog;
}

}  // namespace driver
