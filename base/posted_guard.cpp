// The guard against posted messages that carry an address.
#include "base/posted_guard.h"

namespace {

HHOOK postedGuard = nullptr;  // owned by the thread that runs the message loop

// A WH_GETMESSAGE hook sees only what the thread's queue holds, which is
// what was posted: sent messages never pass through it.
LRESULT CALLBACK PostedGuardProc(int code, WPARAM removal, LPARAM msg) {
  if (code == HC_ACTION) {
    auto* m = reinterpret_cast<MSG*>(msg);
    if (CarriesAnAddress(m->message, m->lParam)) {
      m->message = WM_NULL;
      m->wParam = 0;
      m->lParam = 0;
    }
  }
  return CallNextHookEx(postedGuard, code, removal, msg);
}

}  // namespace

bool CarriesAnAddress(UINT message, LPARAM lParam) {
  switch (message) {
    case WM_SETTINGCHANGE:
      return lParam != 0;  // a change without a section's name is posted too, and reads nothing
    case WM_NOTIFY:
    case WM_DPICHANGED:
    case WM_GETMINMAXINFO:
    case WM_WINDOWPOSCHANGING:
    case WM_WINDOWPOSCHANGED:
    case WM_GETTEXT:
    case WM_SETTEXT:
    case WM_HELP:
    case WM_COPYDATA:
    case WM_CREATE:
    case WM_NCCREATE:
      return true;
    default:
      return false;
  }
}

void GuardPostedMessages() {
  postedGuard = SetWindowsHookExA(WH_GETMESSAGE, PostedGuardProc, nullptr, GetCurrentThreadId());
}

void EndPostedMessageGuard() {
  if (postedGuard != nullptr) {
    UnhookWindowsHookEx(postedGuard);
    postedGuard = nullptr;
  }
}
