// System-wide hotkeys: the low-level hooks, the activation hotkey, section
// "Hotkeys" and the hotkeys dialog.
#pragma once
#include <windows.h>

#include "base/time_base.h"
#include "hotkeys/hotkey_match.h"

extern HotkeyTable hotkeys;  // owned by hotkeys/hotkeys.cpp; all zero until ReadHotkeySettings

// The low-level hooks run on a thread of their own, which does nothing but
// take its messages: the system calls a low-level hook on the thread that
// installed it and holds every key press and mouse event of the desktop
// until it returns, and removes a hook that keeps it waiting too long. So
// the hooks answer at once however long the main window is busy.

// The hooks' thread's record. The main window fills in the first four
// fields before it starts the thread, and the thread never writes them; the
// rest only the thread writes, and the main window reads `keyboard` and
// `mouse` only after the thread has said that its hooks are in, or has ended.
struct HotkeyHookThread {
  HotkeyTable table;       // the bindings the hooks match, a copy of `hotkeys`
  HWND target;             // the main window, where the commands go
  HANDLE stop;             // set by the main window: remove the hooks and end
  HANDLE reseed;           // set by the main window: read the modifiers afresh
  HHOOK keyboard;          // WH_KEYBOARD_LL, null unless a key is bound
  HHOOK mouse;             // WH_MOUSE_LL, null unless a mouse button is bound
  ModifierKeys modifiers;  // Alt/Ctrl/Shift as the keyboard hook saw them
};
extern HotkeyHookThread hookThread;  // owned by the hooks' thread while it runs

// What the main window keeps of the hooks and the activation hotkey.
struct HotkeyHooks {
  HANDLE thread;             // the hooks' thread, null while no hook is in
  bool threadStuck;          // the thread did not answer in time: no other is started
  HWND activationWindow;     // the window RegisterHotKey was called for
  bool activationRegistered; // RegisterHotKey stands in for a refused WM_SETHOTKEY
  HWND sessionWindow;        // the window told of the session's changes while the keyboard hook is in
  bool sessionWatched;       // WTSRegisterSessionNotification succeeded for it
};
extern HotkeyHooks hotkeyHooks;  // owned by hotkeys/hotkeys.cpp, on the main window's thread

// The identifier of the activation hotkey when it is registered.
constexpr int kActivationHotkeyId = 0x5154;

// Reads section "Hotkeys" into `hotkeys`, then InstallHotkeyHooks. The main
// window calls it when it handles the start-up message.
void ReadHotkeySettings();
// Writes section "Hotkeys"; false when the file could not be written.
bool WriteHotkeySettings();

// Starts the hooks' thread with the hooks the table needs, waits until they
// are in, and gives the main window its activation hotkey; hooks already in
// place are removed first.
void InstallHotkeyHooks();
// Removes the activation hotkey, ends the hooks' thread and waits until it
// has removed both hooks; safe to call twice. The waits of the two are
// bounded: a thread that does not answer in time is left alone, and no
// other is started after it.
void RemoveHotkeyHooks();

// The main window's WM_APP_HOTKEY: the stamp of the command `command` that
// the hooks posted with the ticket `lParam`. False for a message that the
// hooks did not post, or that was handled already.
bool TakeHotkeyStamp(WPARAM command, LPARAM lParam, EventStamp* stamp);

LRESULT CALLBACK KeyboardHookProc(int code, WPARAM message, LPARAM record);
LRESULT CALLBACK MouseHookProc(int code, WPARAM message, LPARAM record);

// The main window routes WM_WTSSESSION_CHANGE here: when the session is
// unlocked, the hooks' thread reads the modifiers afresh, since keys held
// into the lock screen were let go where the hook does not see.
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
