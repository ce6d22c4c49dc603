// The hotkey table and the matching of keyboard and mouse events against it:
// which commands an event posts, in which order, and whether it is swallowed.
// Portable: the low-level hook procedures in hotkeys.cpp are thin wrappers.
#pragma once
#include <cstdint>

// Modifier bits as the hotkey control reports them (HOTKEYF_SHIFT,
// HOTKEYF_CONTROL, HOTKEYF_ALT). Other bits, such as HOTKEYF_EXT (8), may be
// present in a binding; matching ignores them.
enum HotkeyModifier : uint16_t {
  HotkeyShift = 1,
  HotkeyControl = 2,
  HotkeyAlt = 4,
};
constexpr uint16_t kHotkeyModifierMask = HotkeyShift | HotkeyControl | HotkeyAlt;

// A binding's mouse button; the dialog's drop-down lists hold them in this
// order, so the list index is the value.
enum HotkeyMouseButton : uint16_t {
  MouseNone = 0,
  MouseLeft = 1,
  MouseMiddle = 2,
  MouseRight = 3,
  MouseX1 = 4,
  MouseX2 = 5,
};
constexpr uint16_t kLastMouseButton = MouseX2;
constexpr uint16_t kLastVirtualKey = 254;  // 255 is no key of any keyboard

struct HotkeyEntry {
  uint16_t modifiers;    // HotkeyModifier bits
  uint16_t virtualKey;   // 0: no key bound
  uint16_t mouseButton;  // HotkeyMouseButton
};

// The entries in their fixed order. The hooks watch the first three; "Bring
// to top" is the main window's activation hotkey, which the system handles.
enum HotkeyEntryIndex : int {
  HotkeyStartStop = 0,
  HotkeySnap = 1,
  HotkeyReset = 2,
  HotkeyMenu = 3,
  kHotkeyEntries = 4,
};
constexpr int kHookedEntries = 3;

struct HotkeyTable {
  HotkeyEntry entries[kHotkeyEntries];
  int32_t PreventKB;     // a key press that matches is swallowed
  int32_t PreventMouse;  // a mouse button event that matches is swallowed
};

// The command each hooked entry posts: Start/Stop, Snap, Reset.
extern const int32_t kHotkeyCommands[kHookedEntries];

enum InputAction : uint8_t {
  InputNone = 0,  // nothing a binding can match (a wheel, a key message of another kind)
  InputPress = 1,
  InputRelease = 2,
};

struct KeyEvent {
  InputAction action;
  uint16_t virtualKey;
  bool injected;  // sent by a program (SendInput); matched like any other key
};

struct MouseEvent {
  InputAction action;
  uint16_t button;  // HotkeyMouseButton
};

// What one event does: the commands to post in this order, and whether the
// event goes no further.
struct HotkeyMatch {
  int32_t commands[kHookedEntries];
  int32_t count;
  bool swallow;
};

// The low-level hooks' records as events. `message` is the window message the
// hook is called with (WM_KEYDOWN, WM_SYSKEYUP, WM_XBUTTONDOWN, ...), `flags`
// the keyboard record's flags, `mouseData` the mouse record's mouse data.
KeyEvent KeyEventFromHook(uint32_t message, uint32_t vkCode, uint32_t flags);
MouseEvent MouseEventFromHook(uint32_t message, uint32_t mouseData);

// The Alt, Ctrl and Shift keys as the keyboard hook's own events leave them.
// The thread's key state cannot serve here: a low-level hook runs before the
// system updates any key state for the event, and GetKeyState follows only
// the keyboard messages of the hooking thread's own queue, which sees none
// while another program has the focus. One bit per key code: the generic,
// left and right code of each modifier (programs may send the generic ones).
struct ModifierKeys {
  uint16_t down;
};
void TrackModifierKey(ModifierKeys* keys, const KeyEvent& event);
uint16_t ModifierState(const ModifierKeys& keys);  // HotkeyModifier bits

// Whether a key is down at this moment in the system's asynchronous key
// state (GetAsyncKeyState). In a low-level hook that state already holds
// every earlier event, but not yet the one being hooked.
using KeyIsDownNow = bool (*)(uint16_t virtualKey);

// The modifiers down now, by their left and right keys: the state a hook
// starts from when it goes in, or when the session comes back unlocked.
ModifierKeys ModifierKeysNow(KeyIsDownNow isDown);

// The keyboard hook's decision for one event. The hook's own tracking misses
// a release made where it cannot see (Ctrl+Alt+Del, a UAC prompt, the lock
// screen): the modifier stays down for it, a plain binding then never fires
// and Ctrl+Alt+F9 fires on F9 alone. So before a press of a bound key is
// matched, each modifier the tracking holds down is confirmed with `isDown`
// and forgotten if it is up. Events of unbound keys, releases, and bound keys
// while no modifier is held, cost no call.
HotkeyMatch MatchHookedKey(const HotkeyTable& table, ModifierKeys* keys, const KeyEvent& event, KeyIsDownNow isDown);

// Entries 0 to 2 in order. A key press matches an entry with its key and
// exactly its Alt/Ctrl/Shift state; releases never match. With PreventKB the
// first match swallows the press and ends the scan.
HotkeyMatch MatchKey(const HotkeyTable& table, const KeyEvent& event, uint16_t modifierState);
// A press of an entry's button posts its command; the release of a bound right
// button matches without posting, so PreventMouse withholds the whole click
// from the application under the pointer (its context menu opens on release).
HotkeyMatch MatchMouse(const HotkeyTable& table, const MouseEvent& event);

bool NeedsKeyboardHook(const HotkeyTable& table);
bool NeedsMouseHook(const HotkeyTable& table);

// The binding as one word, the key in the low byte and the modifier bits in
// the high byte: the layout of the hotkey control (HKM_SETHOTKEY,
// HKM_GETHOTKEY) and of the window activation hotkey (WM_SETHOTKEY).
uint16_t HotkeyControlWord(const HotkeyEntry& entry);
// The activation hotkey's word; 0 (no hotkey) when no key is bound.
uint16_t ActivationHotkeyWord(const HotkeyEntry& entry);
// The modifier bits for RegisterHotKey: MOD_ALT 1, MOD_CONTROL 2, MOD_SHIFT 4.
uint32_t RegisterHotKeyModifiers(uint16_t modifiers);
// Whether the activation hotkey may stand in for a refused WM_SETHOTKEY by
// RegisterHotKey. The message refuses Escape, Space, Tab, Enter and
// Backspace on purpose, with any modifiers: every program needs them, and a
// system-wide registration would take them from all of them.
bool MayRegisterActivationHotkey(const HotkeyEntry& entry);

// The dialog's Enter/Escape/Space rewriting: a key press of Enter, Escape or
// Space aimed at the Start/Stop, Snap or Reset field becomes an assignment of
// the hotkey control. Returns false for any other message; otherwise puts the
// control's new word into `word` (0 for Escape, which clears the field).
bool FieldKeyAssignment(uint32_t message, uint32_t key, int controlId, uint16_t modifierState, uint16_t* word);
