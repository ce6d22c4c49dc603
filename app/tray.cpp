// The notification-area icon.
#include "app/tray.h"

#include <cstddef>

#include "app/app.h"
#include "app/toolbar.h"
#include "base/handles.h"
#include "display/display.h"
#include "resources/resource.h"

int32_t MinimizeToTray = 0;  // "Display"/"MinimizeToTray"
NOTIFYICONDATAA trayIcon{};

namespace {

// The record's layout up to the balloon fields, as this build lays it out.
// Its 32-bit size, 488, would make a 64-bit shell take the record for the
// oldest layout: it then ignores the behaviour version and never reports a
// selection, so a click on the icon would do nothing.
constexpr DWORD kTrayRecordSize = offsetof(NOTIFYICONDATAA, guidItem);
static_assert(kTrayRecordSize == NOTIFYICONDATAA_V2_SIZE, "the version-2 layout");

constexpr UINT kRestoreDelayMs = 100;  // between showing the window and restoring it

bool iconShown = false;  // so that a restarted shell gets the icon back

// Under Wine the keys typed while the icon's menu is open go to the process
// of the tray window that was clicked: the X focus stays there, as a hidden
// window cannot take it, and the menu never sees Escape. A low-level hook of
// this thread sees every key wherever it goes; while the menu is open, its
// Escape ends the menu.
HHOOK menuKeysHook = nullptr;  // owned by TrayCallback while the icon's menu is open

LRESULT CALLBACK MenuKeysHookProc(int code, WPARAM message, LPARAM record) {
  if (code == HC_ACTION && message == WM_KEYDOWN &&
      reinterpret_cast<const KBDLLHOOKSTRUCT*>(record)->vkCode == VK_ESCAPE) {
    EndMenu();
    return 1;
  }
  return CallNextHookEx(menuKeysHook, code, message, record);
}

void PrepareRecord(UINT flags) {
  trayIcon.cbSize = kTrayRecordSize;
  trayIcon.hWnd = MainWindowHandle();
  trayIcon.uID = kTrayIconId;
  trayIcon.uFlags = flags;
  trayIcon.uCallbackMessage = WM_APP_TRAY;
  trayIcon.hIcon = app.smallIcon;
}

void AddIcon() {
  PrepareRecord(NIF_ICON | NIF_MESSAGE);
  Shell_NotifyIconA(NIM_ADD, &trayIcon);
  iconShown = true;
}

// Version 3: the callback reports selection and context-menu events rather
// than raw mouse messages.
void SetIconVersion() {
  PrepareRecord(0);
  trayIcon.uVersion = NOTIFYICON_VERSION;
  Shell_NotifyIconA(NIM_SETVERSION, &trayIcon);
}

}  // namespace

void FormatTrayTip(char* tip, size_t size, const char* time, const char* title, UINT codePage) {
  if (size == 0) {
    return;
  }
  char full[sizeof displayText + 4 + 256];
  wsprintfA(full, "%s :: %s", time, title);
  const char* end = full;
  while (*end != '\0') {
    const char* next = CharNextExA(static_cast<WORD>(codePage), end, 0);
    if (next == end || static_cast<size_t>(next - full) > size - 1) {
      break;
    }
    end = next;
  }
  size_t length = static_cast<size_t>(end - full);
  CopyMemory(tip, full, length);
  tip[length] = '\0';
}

void HideInTray() {
  // The results of the shell calls are not examined: with no taskbar the
  // window is hidden all the same.
  AddIcon();
  ShowWindow(MainWindowHandle(), SW_HIDE);  // stays minimised, so no taskbar button
  SetIconVersion();
}

void TrayCallback(WPARAM icon, LPARAM event) {
  if (!iconShown || icon != kTrayIconId) {
    return;  // a stranger's, or one the removed icon left in the queue
  }
  switch (event) {
    case WM_CONTEXTMENU: {
      // A menu whose owner is not in the foreground gets no keys (Escape
      // does not close it) and stays open when the user clicks elsewhere; a
      // message to the owner once it has closed lets the next one open
      // properly. So the system documents menus of notification icons.
      SetForegroundWindow(MainWindowHandle());
      POINT cursor;
      GetCursorPos(&cursor);
      menuKeysHook = SetWindowsHookExA(WH_KEYBOARD_LL, MenuKeysHookProc, ProgramInstance(), 0);
      ShowContextMenu(MainWindowHandle(), MenuKind::Tray, reinterpret_cast<LPARAM>(&cursor));
      if (menuKeysHook != nullptr) {
        UnhookWindowsHookEx(menuKeysHook);
        menuKeysHook = nullptr;
      }
      PostMessageA(MainWindowHandle(), WM_NULL, 0, 0);
      break;
    }
    case WM_MOUSEMOVE:
      UpdateTrayTip();
      break;
    case NIN_SELECT:
    case NIN_KEYSELECT:
      RestoreFromTray();
      break;
    default:
      break;
  }
}

void UpdateTrayTip() {
  char title[256];
  if (GetWindowTextA(MainWindowHandle(), title, sizeof title) == 0) {
    title[0] = '\0';
  }
  PrepareRecord(NIF_TIP);
  FormatTrayTip(trayIcon.szTip, sizeof trayIcon.szTip, displayText, title, CP_ACP);
  Shell_NotifyIconA(NIM_MODIFY, &trayIcon);
}

void RemoveTrayIcon() {
  PrepareRecord(0);
  Shell_NotifyIconA(NIM_DELETE, &trayIcon);
  iconShown = false;
}

namespace {

// A restore under way: the window is shown, and the thread timer restores
// it a moment later and runs what waits for that.
struct TrayRestore {
  UINT_PTR timer;          // 0 when none is under way
  void (*then)();          // the rest of a command that needs the window back
};

TrayRestore pendingRestore{};  // owned by RestoreFromTray and its timer

void FinishRestore() {
  HWND window = MainWindowHandle();
  RemoveTrayIcon();
  // Shown without activation, the window keeps its old place in the
  // z-order, behind the program that has the focus. It is raised before it
  // is activated, so that it comes back in front whether or not the
  // activation raises it.
  SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  SetForegroundWindow(window);
  void (*then)() = pendingRestore.then;
  pendingRestore.then = nullptr;
  if (then != nullptr) {
    then();
  }
}

void CALLBACK OnRestoreTimer(HWND, UINT, UINT_PTR, DWORD) {
  KillTimer(nullptr, pendingRestore.timer);
  pendingRestore.timer = 0;
  if (MainWindowHandle() == nullptr) {
    pendingRestore.then = nullptr;  // the program ended meanwhile
    return;
  }
  ShowWindow(MainWindowHandle(), SW_SHOWNOACTIVATE);
  FinishRestore();
}

}  // namespace

void RestoreFromTray(void (*then)()) {
  HWND window = MainWindowHandle();
  if (then != nullptr) {
    pendingRestore.then = then;
  }
  if (pendingRestore.timer != 0) {
    return;  // already under way: its timer finishes this one too
  }
  // Only a minimised or hidden window is brought back: showing a visible
  // one in its restored size would take a full-screen window out of
  // full-screen (the alarm's flash restores whatever the window is in).
  if (IsIconic(window) || !IsWindowVisible(window)) {
    // Shown first as it was left, then restored 100 ms later, from a timer:
    // the thread takes its messages (and the hooks their keys) meanwhile.
    ShowWindow(window, SW_SHOWNA);
    pendingRestore.timer = SetTimer(nullptr, 0, kRestoreDelayMs, OnRestoreTimer);
    if (pendingRestore.timer != 0) {
      return;
    }
    ShowWindow(window, SW_SHOWNOACTIVATE);  // no timer: restored at once
  }
  FinishRestore();
}

bool HandleTaskbarCreated(UINT message) {
  static const UINT taskbarCreated = RegisterWindowMessageA("TaskbarCreated");
  if (message == 0 || message != taskbarCreated) {
    return false;
  }
  if (iconShown) {
    AddIcon();
    SetIconVersion();
    if (trayIcon.szTip[0] != '\0') {
      PrepareRecord(NIF_TIP);
      Shell_NotifyIconA(NIM_MODIFY, &trayIcon);
    }
  }
  return true;
}

void SetMinimizeToTray(int32_t value) {
  MinimizeToTray = value;
}
