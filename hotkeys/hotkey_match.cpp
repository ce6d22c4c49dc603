// Matching keyboard and mouse events against the hotkey table.
#include "hotkeys/hotkey_match.h"

#include <cstddef>

#include "resources/resource.h"

const int32_t kHotkeyCommands[kHookedEntries] = {CMD_START_STOP, CMD_SNAP, CMD_RESET};

namespace {

// The window messages and codes the hooks are called with; this file stays
// free of <windows.h>.
constexpr uint32_t kKeyDown = 0x100;     // WM_KEYDOWN
constexpr uint32_t kKeyUp = 0x101;       // WM_KEYUP
constexpr uint32_t kSysKeyDown = 0x104;  // WM_SYSKEYDOWN
constexpr uint32_t kSysKeyUp = 0x105;    // WM_SYSKEYUP
constexpr uint32_t kInjectedFlag = 0x10; // LLKHF_INJECTED

constexpr uint16_t kBackspace = 0x08;  // VK_BACK
constexpr uint16_t kTab = 0x09;        // VK_TAB
constexpr uint16_t kReturn = 0x0D;     // VK_RETURN
constexpr uint16_t kEscape = 0x1B;     // VK_ESCAPE
constexpr uint16_t kSpace = 0x20;      // VK_SPACE

// A modifier's three key codes: generic, left, right.
struct ModifierCodes {
  uint16_t generic;
  uint16_t left;
  uint16_t right;
  uint16_t bit;  // HotkeyModifier
};
constexpr ModifierCodes kModifierCodes[] = {
    {0x10, 0xA0, 0xA1, HotkeyShift},    // VK_SHIFT, VK_LSHIFT, VK_RSHIFT
    {0x11, 0xA2, 0xA3, HotkeyControl},  // VK_CONTROL, VK_LCONTROL, VK_RCONTROL
    {0x12, 0xA4, 0xA5, HotkeyAlt},      // VK_MENU, VK_LMENU, VK_RMENU
};

bool MatchesKey(const HotkeyEntry& entry, uint16_t virtualKey, uint16_t modifierState) {
  return entry.virtualKey != 0 && entry.virtualKey == virtualKey &&
         (entry.modifiers & kHotkeyModifierMask) == (modifierState & kHotkeyModifierMask);
}

bool IsBoundKey(const HotkeyTable& table, uint16_t virtualKey) {
  for (int i = 0; i < kHookedEntries; ++i) {
    if (table.entries[i].virtualKey != 0 && table.entries[i].virtualKey == virtualKey) {
      return true;
    }
  }
  return false;
}

// A modifier the tracking holds down is asked for by its generic code, down
// while either of its keys is: one call per modifier held, and a release of
// one side missed while the other side is held keeps it down, as it is.
void ConfirmModifierKeys(ModifierKeys* keys, KeyIsDownNow isDown) {
  for (std::size_t i = 0; i < sizeof kModifierCodes / sizeof kModifierCodes[0]; ++i) {
    uint16_t bits = static_cast<uint16_t>(7u << (3 * i));
    if ((keys->down & bits) != 0 && !isDown(kModifierCodes[i].generic)) {
      keys->down &= static_cast<uint16_t>(~bits);
    }
  }
}

}  // namespace

KeyEvent KeyEventFromHook(uint32_t message, uint32_t vkCode, uint32_t flags) {
  KeyEvent event{InputNone, static_cast<uint16_t>(vkCode & 0xFF), (flags & kInjectedFlag) != 0};
  if (message == kKeyDown || message == kSysKeyDown) {
    event.action = InputPress;
  } else if (message == kKeyUp || message == kSysKeyUp) {
    event.action = InputRelease;
  }
  return event;
}

MouseEvent MouseEventFromHook(uint32_t message, uint32_t mouseData) {
  struct ButtonMessage {
    uint32_t message;
    InputAction action;
    uint16_t button;  // for the extended buttons: the first one's value
  };
  static constexpr ButtonMessage kMessages[] = {
      {0x201, InputPress, MouseLeft},   {0x202, InputRelease, MouseLeft},    // WM_LBUTTONDOWN, UP
      {0x204, InputPress, MouseRight},  {0x205, InputRelease, MouseRight},   // WM_RBUTTONDOWN, UP
      {0x207, InputPress, MouseMiddle}, {0x208, InputRelease, MouseMiddle},  // WM_MBUTTONDOWN, UP
      {0x20B, InputPress, MouseX1},     {0x20C, InputRelease, MouseX1},      // WM_XBUTTONDOWN, UP
  };
  for (const ButtonMessage& m : kMessages) {
    if (m.message != message) {
      continue;
    }
    if (m.button != MouseX1) {
      return MouseEvent{m.action, m.button};
    }
    // The high word of the mouse data names the extended button: XBUTTON1 1, XBUTTON2 2.
    uint32_t which = mouseData >> 16;
    if (which == 1 || which == 2) {
      return MouseEvent{m.action, static_cast<uint16_t>(MouseX1 + which - 1)};
    }
    break;
  }
  return MouseEvent{InputNone, MouseNone};
}

void TrackModifierKey(ModifierKeys* keys, const KeyEvent& event) {
  for (std::size_t i = 0; i < sizeof kModifierCodes / sizeof kModifierCodes[0]; ++i) {
    const ModifierCodes& codes = kModifierCodes[i];
    uint16_t generic = static_cast<uint16_t>(1u << (3 * i));
    uint16_t left = static_cast<uint16_t>(generic << 1);
    uint16_t right = static_cast<uint16_t>(generic << 2);
    uint16_t bit = event.virtualKey == codes.generic ? generic
                   : event.virtualKey == codes.left  ? left
                   : event.virtualKey == codes.right ? right
                                                     : 0;
    if (bit == 0) {
      continue;
    }
    if (event.action == InputPress) {
      keys->down |= bit;
    } else if (event.action == InputRelease) {
      // A generic release does not say which key went up: it ends the
      // modifier (a left or right code seen before may stem from the key
      // state read at installation, while a program sends generic codes).
      // A side's release also ends a generic press of the same modifier.
      uint16_t cleared = bit == generic ? static_cast<uint16_t>(generic | left | right)
                                        : static_cast<uint16_t>(bit | generic);
      keys->down &= static_cast<uint16_t>(~cleared);
    }
    return;
  }
}

uint16_t ModifierState(const ModifierKeys& keys) {
  uint16_t state = 0;
  for (std::size_t i = 0; i < sizeof kModifierCodes / sizeof kModifierCodes[0]; ++i) {
    if ((keys.down >> (3 * i)) & 7u) {
      state |= kModifierCodes[i].bit;
    }
  }
  return state;
}

ModifierKeys ModifierKeysNow(KeyIsDownNow isDown) {
  ModifierKeys keys{};
  for (const ModifierCodes& codes : kModifierCodes) {
    const uint16_t sides[] = {codes.left, codes.right};
    for (uint16_t side : sides) {
      if (isDown(side)) {
        TrackModifierKey(&keys, KeyEvent{InputPress, side, false});
      }
    }
  }
  return keys;
}

HotkeyMatch MatchHookedKey(const HotkeyTable& table, ModifierKeys* keys, const KeyEvent& event, KeyIsDownNow isDown) {
  if (event.action == InputPress && keys->down != 0 && IsBoundKey(table, event.virtualKey)) {
    ConfirmModifierKeys(keys, isDown);
  }
  // The modifiers as they stood before this event: a binding of a modifier
  // key itself matches when that key goes down alone.
  uint16_t state = ModifierState(*keys);
  TrackModifierKey(keys, event);
  return MatchKey(table, event, state);
}

HotkeyMatch MatchKey(const HotkeyTable& table, const KeyEvent& event, uint16_t modifierState) {
  HotkeyMatch match{};
  if (event.action != InputPress) {
    return match;
  }
  for (int i = 0; i < kHookedEntries; ++i) {
    if (!MatchesKey(table.entries[i], event.virtualKey, modifierState)) {
      continue;
    }
    match.commands[match.count++] = kHotkeyCommands[i];
    if (table.PreventKB != 0) {
      match.swallow = true;
      break;
    }
  }
  return match;
}

HotkeyMatch MatchMouse(const HotkeyTable& table, const MouseEvent& event) {
  HotkeyMatch match{};
  if (event.action == InputNone) {
    return match;
  }
  for (int i = 0; i < kHookedEntries; ++i) {
    uint16_t button = table.entries[i].mouseButton;
    if (button == MouseNone || button != event.button) {
      continue;
    }
    if (event.action == InputPress) {
      match.commands[match.count++] = kHotkeyCommands[i];
    } else if (button != MouseRight) {
      continue;  // releases of the other buttons are not examined
    }
    if (table.PreventMouse != 0) {
      match.swallow = true;
      break;
    }
  }
  return match;
}

bool NeedsKeyboardHook(const HotkeyTable& table) {
  for (int i = 0; i < kHookedEntries; ++i) {
    if (table.entries[i].virtualKey != 0) {
      return true;
    }
  }
  return false;
}

bool NeedsMouseHook(const HotkeyTable& table) {
  for (int i = 0; i < kHookedEntries; ++i) {
    if (table.entries[i].mouseButton != MouseNone) {
      return true;
    }
  }
  return false;
}

uint16_t HotkeyControlWord(const HotkeyEntry& entry) {
  return static_cast<uint16_t>(((entry.modifiers & 0xFF) << 8) | (entry.virtualKey & 0xFF));
}

uint16_t ActivationHotkeyWord(const HotkeyEntry& entry) {
  return entry.virtualKey != 0 ? HotkeyControlWord(entry) : 0;
}

uint32_t RegisterHotKeyModifiers(uint16_t modifiers) {
  uint32_t mod = 0;
  if (modifiers & HotkeyAlt) {
    mod |= 1;  // MOD_ALT
  }
  if (modifiers & HotkeyControl) {
    mod |= 2;  // MOD_CONTROL
  }
  if (modifiers & HotkeyShift) {
    mod |= 4;  // MOD_SHIFT
  }
  return mod;
}

bool MayRegisterActivationHotkey(const HotkeyEntry& entry) {
  switch (entry.virtualKey) {
    case 0:
    case kEscape:
    case kSpace:
    case kTab:
    case kReturn:
    case kBackspace:
      return false;
    default:
      return true;
  }
}

bool FieldKeyAssignment(uint32_t message, uint32_t key, int controlId, uint16_t modifierState, uint16_t* word) {
  if (message != kKeyDown && message != kSysKeyDown) {
    return false;
  }
  if (key != kReturn && key != kEscape && key != kSpace) {
    return false;
  }
  if (controlId != IDC_HOTKEYS_START_STOP && controlId != IDC_HOTKEYS_SNAP && controlId != IDC_HOTKEYS_RESET) {
    return false;
  }
  *word = key == kEscape ? 0 : HotkeyControlWord(HotkeyEntry{static_cast<uint16_t>(modifierState & kHotkeyModifierMask),
                                                              static_cast<uint16_t>(key), MouseNone});
  return true;
}
