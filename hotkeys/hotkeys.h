// System-wide hotkeys: the low-level hooks, the activation hotkey, section
// "Hotkeys" and the hotkeys dialog.
#pragma once
#include <windows.h>

#include "hotkeys/hotkey_match.h"

extern HotkeyTable hotkeys;  // owned by hotkeys/hotkeys.cpp; all zero until ReadHotkeySettings

// The hooks and the activation hotkey while they are in place.
struct HotkeyHooks {
  HHOOK keyboard;            // WH_KEYBOARD_LL, null unless a key is bound
  HHOOK mouse;               // WH_MOUSE_LL, null unless a mouse button is bound
  HWND activationWindow;     // the window RegisterHotKey was called for
  bool activationRegistered; // RegisterHotKey stands in for a refused WM_SETHOTKEY
  HWND sessionWindow;        // the window told of the session's changes while the keyboard hook is in
  bool sessionWatched;       // WTSRegisterSessionNotification succeeded for it
  ModifierKeys modifiers;    // Alt/Ctrl/Shift as the keyboard hook saw them
  HookStampRing stamps;      // one stamp per posted command
};
extern HotkeyHooks hotkeyHooks;  // owned by hotkeys/hotkeys.cpp

// The identifier of the activation hotkey when it is registered.
constexpr int kActivationHotkeyId = 0x5154;

// Reads section "Hotkeys" into `hotkeys`, then InstallHotkeyHooks. The main
// window calls it when it handles the start-up message.
void ReadHotkeySettings();
// Writes section "Hotkeys"; false when the file could not be written.
bool WriteHotkeySettings();

// Installs the hooks the table needs and gives the main window its
// activation hotkey; hooks already in place are removed first.
void InstallHotkeyHooks();
// Removes both hooks and the activation hotkey; safe to call twice.
void RemoveHotkeyHooks();

LRESULT CALLBACK KeyboardHookProc(int code, WPARAM message, LPARAM record);
LRESULT CALLBACK MouseHookProc(int code, WPARAM message, LPARAM record);

// The main window routes WM_WTSSESSION_CHANGE here: when the session is
// unlocked, the modifiers are read afresh, since keys held into the lock
// screen were let go where the hook does not see.
void HandleSessionChange(WPARAM event);

// The main window routes WM_HOTKEY here: where the system refused the
// activation hotkey (WM_SETHOTKEY), the combination is registered instead,
// and this brings the window to the top as the system would. False for a
// hotkey that is not the activation hotkey.
bool HandleActivationHotkey(HWND window, WPARAM id);

// The modal hotkeys dialog 112. It removes the hooks while it is open and
// installs them again from the table when it closes; OK writes the edited
// bindings back into `hotkeys`.
void ShowHotkeysDialog(HWND owner);
INT_PTR CALLBACK HotkeysDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK EnterKeysHookProc(int code, WPARAM removal, LPARAM msg);
