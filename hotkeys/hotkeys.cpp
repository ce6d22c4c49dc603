// System-wide hotkeys: the low-level hooks and the activation hotkey, the
// "Hotkeys" settings and the hotkeys dialog 112.
#include "hotkeys/hotkeys.h"

#include <commctrl.h>
#include <wtsapi32.h>

#include "base/clock_win.h"
#include "base/handles.h"
#include "base/message.h"
#include "base/settings.h"
#include "help/help.h"
#include "hotkeys/hotkey_settings.h"
#include "hotkeys/stamp_ring.h"
#include "resources/resource.h"

HotkeyTable hotkeys{};
HotkeyHooks hotkeyHooks{};
HotkeyHookThread hookThread{};

static_assert(HotkeyShift == HOTKEYF_SHIFT && HotkeyControl == HOTKEYF_CONTROL && HotkeyAlt == HOTKEYF_ALT,
              "bindings keep the hotkey control's modifier bits");

namespace {

// The one record the main window and the hooks' thread both write, each its
// own counters of each slot (see hotkeys/stamp_ring.h).
HookStampRing hookStamps{};

// How long the main window waits for the hooks' thread to put its hooks in
// or to take them out. The thread does nothing else, so it answers within
// a millisecond; the bound only keeps a thread the system has stalled from
// stalling the window as well.
constexpr DWORD kHookThreadAnswerMs = 1000;

// The dialog's message hook, null while no hotkeys dialog is open.
HHOOK enterKeysHook = nullptr;  // owned by the hotkeys dialog

const int kHotkeyControls[kHotkeyEntries] = {IDC_HOTKEYS_START_STOP, IDC_HOTKEYS_SNAP, IDC_HOTKEYS_RESET,
                                             IDC_HOTKEYS_BRING_TO_TOP};
const int kMouseButtonLists[kHookedEntries] = {IDC_HOTKEYS_MOUSE_START_STOP, IDC_HOTKEYS_MOUSE_SNAP,
                                               IDC_HOTKEYS_MOUSE_RESET};
const char* const kMouseButtonNames[] = {"None", "Left", "Middle", "Right", "X1", "X2"};
static_assert(sizeof kMouseButtonNames / sizeof kMouseButtonNames[0] == kLastMouseButton + 1,
              "one list text per mouse button");

// The hooks' thread: posts the matched commands to the main window, each
// with its own stamp of the event's time; returns whether the hook swallows
// the event. Nothing here allocates or waits: the stamps come from the ring.
bool PostCommands(const HotkeyMatch& match, DWORD eventTime) {
  if (match.count > 0) {
    EventStamp stamp{TickFromEventTime(eventTime), CurrentLocalTime()};
    for (int i = 0; i < match.count; ++i) {
      uint32_t ticket = KeepStamp(&hookStamps, match.commands[i], stamp);
      if (ticket != kNoTicket) {
        PostMessageA(hookThread.target, WM_APP_HOTKEY, static_cast<WPARAM>(match.commands[i]), ticket);
      }
    }
  }
  return match.swallow;
}

bool AsyncKeyDown(uint16_t virtualKey) {
  return (GetAsyncKeyState(virtualKey) & 0x8000) != 0;
}

// Modifiers already held when the hook goes in are known only from the
// asynchronous key state; from then on the hook follows them itself.
void SeedModifierKeys() {
  hookThread.modifiers = ModifierKeysNow(AsyncKeyDown);
}

// The hooks' thread. It puts in the hooks its table needs, says so through
// `ready`, and then only takes messages, which is where the system calls
// the hooks, until `stop` is set. It reads no message's contents: thread
// messages that others post to it are taken and dropped.
DWORD WINAPI HookThreadMain(void* ready) {
  MSG msg;
  PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);  // the thread's message queue
  if (NeedsKeyboardHook(hookThread.table)) {
    SeedModifierKeys();
    hookThread.keyboard = SetWindowsHookExA(WH_KEYBOARD_LL, KeyboardHookProc, ProgramInstance(), 0);
  }
  if (NeedsMouseHook(hookThread.table)) {
    hookThread.mouse = SetWindowsHookExA(WH_MOUSE_LL, MouseHookProc, ProgramInstance(), 0);
  }
  SetEvent(static_cast<HANDLE>(ready));
  const HANDLE events[2] = {hookThread.stop, hookThread.reseed};
  for (;;) {
    DWORD woken = MsgWaitForMultipleObjectsEx(2, events, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    if (woken == WAIT_OBJECT_0 || woken == WAIT_FAILED) {
      break;
    }
    if (woken == WAIT_OBJECT_0 + 1) {
      if (hookThread.keyboard != nullptr) {
        SeedModifierKeys();
      }
      continue;
    }
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
  }
  if (hookThread.keyboard != nullptr) {
    UnhookWindowsHookEx(hookThread.keyboard);
    hookThread.keyboard = nullptr;
  }
  if (hookThread.mouse != nullptr) {
    UnhookWindowsHookEx(hookThread.mouse);
    hookThread.mouse = nullptr;
  }
  return 0;
}

// The main window: starts the hooks' thread for `table` and waits until its
// hooks are in.
void StartHookThread(const HotkeyTable& table, HWND target) {
  if (hotkeyHooks.threadStuck || (!NeedsKeyboardHook(table) && !NeedsMouseHook(table))) {
    return;
  }
  // Both events reset themselves when the thread's wait takes them.
  hookThread = HotkeyHookThread{table, target, CreateEventA(nullptr, FALSE, FALSE, nullptr),
                                CreateEventA(nullptr, FALSE, FALSE, nullptr), nullptr, nullptr, {}};
  HANDLE ready = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  if (hookThread.stop != nullptr && hookThread.reseed != nullptr && ready != nullptr) {
    hotkeyHooks.thread = CreateThread(nullptr, 0, HookThreadMain, ready, 0, nullptr);
  }
  if (hotkeyHooks.thread == nullptr) {
    // No thread: the bindings do nothing, and nothing is reported.
    CloseHandle(hookThread.stop);
    CloseHandle(hookThread.reseed);
    CloseHandle(ready);
    hookThread.stop = hookThread.reseed = nullptr;
    return;
  }
  // Above the main window's thread: it runs for microseconds at a time, and
  // every input event of the desktop waits for it.
  SetThreadPriority(hotkeyHooks.thread, THREAD_PRIORITY_ABOVE_NORMAL);
  if (WaitForSingleObject(ready, kHookThreadAnswerMs) == WAIT_OBJECT_0) {
    CloseHandle(ready);
  } else {
    hotkeyHooks.threadStuck = true;  // it may still set `ready` and put its hooks in
  }
}

// The main window: ends the hooks' thread and waits until it has removed its
// hooks. A thread that does not end in time keeps its handles, which it may
// still wait on.
void StopHookThread() {
  if (hotkeyHooks.thread == nullptr) {
    return;
  }
  SetEvent(hookThread.stop);
  if (WaitForSingleObject(hotkeyHooks.thread, kHookThreadAnswerMs) == WAIT_OBJECT_0) {
    CloseHandle(hotkeyHooks.thread);
    CloseHandle(hookThread.stop);
    CloseHandle(hookThread.reseed);
    hookThread.stop = hookThread.reseed = nullptr;
  } else {
    hotkeyHooks.threadStuck = true;
  }
  hotkeyHooks.thread = nullptr;
}

void SetActivationHotkey(const HotkeyEntry& entry) {
  HWND window = MainWindowHandle();
  if (window == nullptr) {
    return;
  }
  // The message takes the hotkey control's word: the key in the low byte,
  // the modifiers in the next. It answers 1, or 2 when another window has
  // the same hotkey; 0 or -1 when it refuses the combination. Wine does not
  // implement it at all and answers 0: there the same combination is
  // registered instead, and HandleActivationHotkey does the activating.
  // Escape, Space, Tab, Enter and Backspace it refuses on purpose, and they
  // are not registered either.
  uint16_t word = ActivationHotkeyWord(entry);
  LRESULT result = SendMessageA(window, WM_SETHOTKEY, word, 0);
  if (word == 0 || result == 1 || result == 2 || !MayRegisterActivationHotkey(entry)) {
    return;
  }
  if (RegisterHotKey(window, kActivationHotkeyId, RegisterHotKeyModifiers(entry.modifiers), entry.virtualKey)) {
    hotkeyHooks.activationWindow = window;
    hotkeyHooks.activationRegistered = true;
  }
}

void LoadDialog(HWND dialog, const HotkeyTable& table) {
  for (int i = 0; i < kHotkeyEntries; ++i) {
    SendDlgItemMessageA(dialog, kHotkeyControls[i], HKM_SETHOTKEY, HotkeyControlWord(table.entries[i]), 0);
  }
  CheckDlgButton(dialog, IDC_HOTKEYS_PREVENT_KB, table.PreventKB != 0 ? BST_CHECKED : BST_UNCHECKED);
  for (int i = 0; i < kHookedEntries; ++i) {
    for (const char* name : kMouseButtonNames) {
      SendDlgItemMessageA(dialog, kMouseButtonLists[i], CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
    }
    SendDlgItemMessageA(dialog, kMouseButtonLists[i], CB_SETCURSEL, table.entries[i].mouseButton, 0);
  }
  CheckDlgButton(dialog, IDC_HOTKEYS_PREVENT_MOUSE, table.PreventMouse != 0 ? BST_CHECKED : BST_UNCHECKED);
}

void ReadDialog(HWND dialog, HotkeyTable* table) {
  for (int i = 0; i < kHotkeyEntries; ++i) {
    LRESULT word = SendDlgItemMessageA(dialog, kHotkeyControls[i], HKM_GETHOTKEY, 0, 0);
    table->entries[i].virtualKey = LOBYTE(LOWORD(word));
    table->entries[i].modifiers = HIBYTE(LOWORD(word));
  }
  table->PreventKB = IsDlgButtonChecked(dialog, IDC_HOTKEYS_PREVENT_KB) == BST_CHECKED ? 1 : 0;
  for (int i = 0; i < kHookedEntries; ++i) {
    LRESULT selection = SendDlgItemMessageA(dialog, kMouseButtonLists[i], CB_GETCURSEL, 0, 0);
    // No selection (CB_ERR) binds no button rather than the value 65535.
    table->entries[i].mouseButton =
        selection >= 0 && selection <= kLastMouseButton ? static_cast<uint16_t>(selection) : uint16_t{MouseNone};
  }
  table->PreventMouse = IsDlgButtonChecked(dialog, IDC_HOTKEYS_PREVENT_MOUSE) == BST_CHECKED ? 1 : 0;
}

void ConfirmMouseBlocking(HWND dialog) {
  if (IsDlgButtonChecked(dialog, IDC_HOTKEYS_PREVENT_MOUSE) != BST_CHECKED) {
    return;
  }
  if (ShowMessage(MB_ICONWARNING | MB_YESNO,
                  "Blocking mouse clicks may obstruct your habitual computer interaction. Are you sure?") == IDNO) {
    CheckDlgButton(dialog, IDC_HOTKEYS_PREVENT_MOUSE, BST_UNCHECKED);
  }
}

}  // namespace

LRESULT CALLBACK KeyboardHookProc(int code, WPARAM message, LPARAM record) {
  if (code == HC_ACTION) {
    const auto* key = reinterpret_cast<const KBDLLHOOKSTRUCT*>(record);
    KeyEvent event = KeyEventFromHook(static_cast<uint32_t>(message), key->vkCode, key->flags);
    if (PostCommands(MatchHookedKey(hookThread.table, &hookThread.modifiers, event, AsyncKeyDown), key->time)) {
      return 1;
    }
  }
  return CallNextHookEx(hookThread.keyboard, code, message, record);
}

LRESULT CALLBACK MouseHookProc(int code, WPARAM message, LPARAM record) {
  // Pointer movement, by far the most frequent event, goes on at once.
  if (code == HC_ACTION && message != WM_MOUSEMOVE) {
    const auto* mouse = reinterpret_cast<const MSLLHOOKSTRUCT*>(record);
    MouseEvent event = MouseEventFromHook(static_cast<uint32_t>(message), mouse->mouseData);
    if (PostCommands(MatchMouse(hookThread.table, event), mouse->time)) {
      return 1;
    }
  }
  return CallNextHookEx(hookThread.mouse, code, message, record);
}

void InstallHotkeyHooks() {
  RemoveHotkeyHooks();
  if (MainWindowHandle() == nullptr) {
    return;  // the hooks post to the main window; without it they have nowhere to go
  }
  // A hook that cannot be installed leaves its handle null: its bindings do
  // nothing, and nothing is reported.
  StartHookThread(hotkeys, MainWindowHandle());
  if (NeedsKeyboardHook(hotkeys)) {
    // Keys let go on the lock screen never reach the hook.
    hotkeyHooks.sessionWatched = WTSRegisterSessionNotification(MainWindowHandle(), NOTIFY_FOR_THIS_SESSION) != FALSE;
    hotkeyHooks.sessionWindow = MainWindowHandle();
  }
  SetActivationHotkey(hotkeys.entries[HotkeyMenu]);
}

void RemoveHotkeyHooks() {
  StopHookThread();
  if (hotkeyHooks.sessionWatched) {
    WTSUnRegisterSessionNotification(hotkeyHooks.sessionWindow);
    hotkeyHooks.sessionWatched = false;
    hotkeyHooks.sessionWindow = nullptr;
  }
  if (MainWindowHandle() != nullptr) {
    SendMessageA(MainWindowHandle(), WM_SETHOTKEY, 0, 0);
  }
  if (hotkeyHooks.activationRegistered) {
    UnregisterHotKey(hotkeyHooks.activationWindow, kActivationHotkeyId);
    hotkeyHooks.activationRegistered = false;
    hotkeyHooks.activationWindow = nullptr;
  }
}

bool TakeHotkeyStamp(WPARAM command, LPARAM lParam, EventStamp* stamp) {
  return command <= 0x7FFFFFFF &&
         TakeStamp(&hookStamps, static_cast<uint64_t>(lParam), static_cast<int32_t>(command), stamp);
}

void HandleSessionChange(WPARAM event) {
  if (event == WTS_SESSION_UNLOCK && hotkeyHooks.thread != nullptr) {
    SetEvent(hookThread.reseed);
  }
}

bool HandleActivationHotkey(HWND window, WPARAM id) {
  if (id != kActivationHotkeyId || !hotkeyHooks.activationRegistered || window != hotkeyHooks.activationWindow) {
    return false;
  }
  // What the system does for its own activation hotkey: the window's last
  // active pop-up comes to the foreground, and a minimised window is restored.
  SetForegroundWindow(GetLastActivePopup(window));
  if (IsIconic(window)) {
    PostMessageA(window, WM_SYSCOMMAND, SC_RESTORE, 0);
  }
  return true;
}

namespace {

void DecodeBinding(const char* text, void* entry) {
  HotkeyEntry* binding = static_cast<HotkeyEntry*>(entry);
  *binding = ParseHotkeySetting(text, *binding);
}

void EncodeBinding(const void* entry, char* text) {
  static_assert(kHotkeySettingSize <= kSettingTextSize, "a binding's text fits the settings buffer");
  FormatHotkeySetting(*static_cast<const HotkeyEntry*>(entry), text);
}

const SettingCodec kBindingCodec = {DecodeBinding, EncodeBinding};

// An absent binding reads as two numbers: no modifiers, no key, and the
// mouse button stays as it was.
const SettingEntry kHotkeyKeys[] = {
    CodedSetting(kHotkeySettingKeys[0], &hotkeys.entries[0], &kBindingCodec, "0 0", SettingWritten),
    CodedSetting(kHotkeySettingKeys[1], &hotkeys.entries[1], &kBindingCodec, "0 0", SettingWritten),
    CodedSetting(kHotkeySettingKeys[2], &hotkeys.entries[2], &kBindingCodec, "0 0", SettingWritten),
    CodedSetting(kHotkeySettingKeys[3], &hotkeys.entries[3], &kBindingCodec, "0 0", SettingWritten),
    IntSetting("PreventKB", &hotkeys.PreventKB, 1, SettingWritten),
    IntSetting("PreventMouse", &hotkeys.PreventMouse, 0, SettingWritten),
};
static_assert(kHotkeyEntries == 4, "one row per binding");

}  // namespace

void ReadHotkeySettings() {
  ReadSettingsTable(kHotkeySection, kHotkeyKeys);
  InstallHotkeyHooks();
}

bool WriteHotkeySettings() {
  return WriteSettingsTable(kHotkeySection, kHotkeyKeys);
}

LRESULT CALLBACK EnterKeysHookProc(int code, WPARAM removal, LPARAM msg) {
  if (code == HC_ACTION) {
    auto* m = reinterpret_cast<MSG*>(msg);
    // Inside the dialog the thread has the focus, so its key state is current.
    uint16_t modifiers = static_cast<uint16_t>(((GetKeyState(VK_MENU) & 0x80) ? HotkeyAlt : 0) |
                                               ((GetKeyState(VK_CONTROL) & 0x80) ? HotkeyControl : 0) |
                                               ((GetKeyState(VK_SHIFT) & 0x80) ? HotkeyShift : 0));
    uint16_t word = 0;
    if (FieldKeyAssignment(m->message, static_cast<uint32_t>(m->wParam), GetDlgCtrlID(m->hwnd), modifiers, &word)) {
      m->message = HKM_SETHOTKEY;
      m->wParam = word;
      m->lParam = 0;
    }
  }
  return CallNextHookEx(enterKeysHook, code, removal, msg);
}

INT_PTR CALLBACK HotkeysDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      SetWindowLongPtrA(dialog, GWLP_USERDATA, lParam);
      // Without the message hook only the Enter/Escape/Space rewriting is lost.
      enterKeysHook = SetWindowsHookExA(WH_GETMESSAGE, EnterKeysHookProc, nullptr, GetCurrentThreadId());
      RemoveHotkeyHooks();  // no binding fires while it is being typed
      LoadDialog(dialog, *reinterpret_cast<const HotkeyTable*>(lParam));
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK:
          ReadDialog(dialog, reinterpret_cast<HotkeyTable*>(GetWindowLongPtrA(dialog, GWLP_USERDATA)));
          EndDialog(dialog, IDOK);
          return TRUE;
        case IDCANCEL:
          EndDialog(dialog, IDCANCEL);
          return TRUE;
        case IDC_HOTKEYS_PREVENT_MOUSE:
          if (HIWORD(wParam) == BN_CLICKED) {
            ConfirmMouseBlocking(dialog);
          }
          return TRUE;
        default:
          return FALSE;
      }
    case WM_HELP:
      ShowWindowHelp(HELP_TOPIC_HOTKEYS, kHelpWindowContext, "help/hotkeys.htm");
      return TRUE;
    case WM_DESTROY:
      if (enterKeysHook != nullptr) {
        UnhookWindowsHookEx(enterKeysHook);
        enterKeysHook = nullptr;
      }
      return FALSE;
    default:
      return FALSE;
  }
}

void ShowHotkeysDialog(HWND owner) {
  HotkeyTable edited = hotkeys;
  INT_PTR result = DialogBoxParamA(ProgramInstance(), MAKEINTRESOURCEA(IDD_HOTKEYS), owner, HotkeysDialogProc,
                                   reinterpret_cast<LPARAM>(&edited));
  if (result == IDOK) {
    hotkeys = edited;
  }
  // OK, Cancel, Escape and the close box alike: the hooks of the table as it
  // now stands. Cancel so restores the bindings from before the dialog.
  InstallHotkeyHooks();
}
