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
  if (postedGuard == nullptr) {
    postedGuard = SetWindowsHookExA(WH_GETMESSAGE, PostedGuardProc, nullptr, GetCurrentThreadId());
  }
}

void GuardLoopsStartedBy(UINT message, WPARAM wParam) {
  if (message == WM_ENTERMENULOOP || message == WM_ENTERSIZEMOVE || (message == WM_ENABLE && wParam == FALSE)) {
    GuardPostedMessages();
  }
}

void EndPostedMessageGuard() {
  if (postedGuard != nullptr) {
    UnhookWindowsHookEx(postedGuard);
    postedGuard = nullptr;
  }
}

namespace {

bool Readable(const void* address, size_t size) {
  MEMORY_BASIC_INFORMATION region;
  if (VirtualQuery(address, &region, sizeof region) != sizeof region || region.State != MEM_COMMIT) {
    return false;
  }
  constexpr DWORD kReadable = PAGE_READONLY | PAGE_READWRITE | PAGE_WRITECOPY | PAGE_EXECUTE_READ |
                              PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY;
  if ((region.Protect & kReadable) == 0 || (region.Protect & (PAGE_GUARD | PAGE_NOACCESS)) != 0) {
    return false;
  }
  auto end = static_cast<const char*>(region.BaseAddress) + region.RegionSize;
  return static_cast<size_t>(end - static_cast<const char*>(address)) >= size;
}

}  // namespace

const NMHDR* OwnNotify(HWND window, LPARAM lParam) {
  auto header = reinterpret_cast<const NMHDR*>(lParam);
  if (!InSendMessage()) {
    return header;
  }
  if (!Readable(header, sizeof *header)) {
    return nullptr;
  }
  HWND from = header->hwndFrom;
  if (!IsChild(window, from) || GetWindowThreadProcessId(from, nullptr) != GetCurrentThreadId()) {
    return nullptr;
  }
  return header;
}
