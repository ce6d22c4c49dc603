// Matching keyboard and mouse events against the hotkey table.
#include "hotkeys/hotkey_match.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "resources/resource.h"

namespace {

constexpr uint16_t kF8 = 0x77, kF9 = 0x78, kF10 = 0x79;
constexpr uint16_t kCtrl = HotkeyControl, kShift = HotkeyShift, kAlt = HotkeyAlt;
constexpr uint16_t kExt = 8;  // HOTKEYF_EXT, as the hotkey control reports extended keys
constexpr uint16_t kLControl = 0xA2, kRControl = 0xA3, kLShift = 0xA0, kRShift = 0xA1, kLMenu = 0xA4, kRMenu = 0xA5;
constexpr uint16_t kControl = 0x11, kShiftKey = 0x10, kMenuKey = 0x12;

enum Device { Key, Mouse };

struct Case {
  const char* name;
  HotkeyEntry startStop, snap, reset;
  int32_t prevent;  // PreventKB for keys, PreventMouse for the mouse
  Device device;
  InputAction action;
  uint16_t code;       // virtual key or mouse button
  uint16_t modifiers;  // state of Alt/Ctrl/Shift at the event
  std::vector<int32_t> posted;
  bool swallowed;
};

constexpr HotkeyEntry kNone{0, 0, 0};
constexpr HotkeyEntry F9{0, kF9, 0};
constexpr HotkeyEntry CtrlF9{kCtrl, kF9, 0};

const Case kCases[] = {
    {"F9 alone fires with no modifier", F9, kNone, kNone, 1, Key, InputPress, kF9, 0, {CMD_START_STOP}, true},
    {"F9 alone not with Ctrl down", F9, kNone, kNone, 1, Key, InputPress, kF9, kCtrl, {}, false},
    {"F9 alone not with Shift down", F9, kNone, kNone, 1, Key, InputPress, kF9, kShift, {}, false},
    {"F9 alone not with Alt down", F9, kNone, kNone, 1, Key, InputPress, kF9, kAlt, {}, false},
    {"a release never matches", F9, kNone, kNone, 1, Key, InputRelease, kF9, 0, {}, false},
    {"another key", F9, kNone, kNone, 1, Key, InputPress, kF8, 0, {}, false},
    {"Ctrl+F9 with Ctrl", CtrlF9, kNone, kNone, 1, Key, InputPress, kF9, kCtrl, {CMD_START_STOP}, true},
    {"Ctrl+F9 not on Ctrl+Shift+F9", CtrlF9, kNone, kNone, 1, Key, InputPress, kF9, kCtrl | kShift, {}, false},
    {"Ctrl+F9 not on F9", CtrlF9, kNone, kNone, 1, Key, InputPress, kF9, 0, {}, false},
    {"the extended-key bit plays no part", {kCtrl | kAlt | kExt, kF9, 0}, kNone, kNone, 1, Key, InputPress, kF9,
     kCtrl | kAlt, {CMD_START_STOP}, true},
    {"PreventKB 0 posts and passes the key on", F9, kNone, kNone, 0, Key, InputPress, kF9, 0, {CMD_START_STOP}, false},
    {"Snap", kNone, {0, kF10, 0}, kNone, 1, Key, InputPress, kF10, 0, {CMD_SNAP}, true},
    {"Reset", kNone, kNone, CtrlF9, 1, Key, InputPress, kF9, kCtrl, {CMD_RESET}, true},
    {"two entries on one key, PreventKB 0: both in entry order", F9, kNone, F9, 0, Key, InputPress, kF9, 0,
     {CMD_START_STOP, CMD_RESET}, false},
    {"two entries on one key, PreventKB 1: the first only", F9, kNone, F9, 1, Key, InputPress, kF9, 0,
     {CMD_START_STOP}, true},
    {"the key of a mouse-only binding", {0, 0, MouseLeft}, kNone, kNone, 1, Key, InputPress, kF9, 0, {}, false},

    {"right button press", kNone, kNone, {0, 0, MouseRight}, 1, Mouse, InputPress, MouseRight, 0, {CMD_RESET}, true},
    {"right button release swallowed without posting", kNone, kNone, {0, 0, MouseRight}, 1, Mouse, InputRelease,
     MouseRight, 0, {}, true},
    {"right button, PreventMouse 0: press", kNone, kNone, {0, 0, MouseRight}, 0, Mouse, InputPress, MouseRight, 0,
     {CMD_RESET}, false},
    {"right button, PreventMouse 0: release", kNone, kNone, {0, 0, MouseRight}, 0, Mouse, InputRelease, MouseRight, 0,
     {}, false},
    {"left button press", {0, 0, MouseLeft}, kNone, kNone, 1, Mouse, InputPress, MouseLeft, 0, {CMD_START_STOP}, true},
    {"left button release reaches the application", {0, 0, MouseLeft}, kNone, kNone, 1, Mouse, InputRelease,
     MouseLeft, 0, {}, false},
    {"middle button", kNone, {0, 0, MouseMiddle}, kNone, 1, Mouse, InputPress, MouseMiddle, 0, {CMD_SNAP}, true},
    {"X1 bound, X1 pressed", {0, 0, MouseX1}, kNone, kNone, 1, Mouse, InputPress, MouseX1, 0, {CMD_START_STOP}, true},
    {"X1 bound, X2 pressed", {0, 0, MouseX1}, kNone, kNone, 1, Mouse, InputPress, MouseX2, 0, {}, false},
    {"X2 release not examined", {0, 0, MouseX2}, kNone, kNone, 1, Mouse, InputRelease, MouseX2, 0, {}, false},
    {"modifiers play no part in mouse bindings", {kCtrl, kF9, MouseLeft}, kNone, kNone, 1, Mouse, InputPress,
     MouseLeft, 0, {CMD_START_STOP}, true},
    {"two entries on the left button, PreventMouse 0", {0, 0, MouseLeft}, {0, 0, MouseLeft}, kNone, 0, Mouse,
     InputPress, MouseLeft, 0, {CMD_START_STOP, CMD_SNAP}, false},
    {"two entries on the left button, PreventMouse 1", {0, 0, MouseLeft}, {0, 0, MouseLeft}, kNone, 1, Mouse,
     InputPress, MouseLeft, 0, {CMD_START_STOP}, true},
    {"the button of a key-only binding", F9, kNone, kNone, 1, Mouse, InputPress, MouseLeft, 0, {}, false},
};

HotkeyTable TableOf(const Case& c) {
  HotkeyTable table{};
  table.entries[HotkeyStartStop] = c.startStop;
  table.entries[HotkeySnap] = c.snap;
  table.entries[HotkeyReset] = c.reset;
  table.PreventKB = c.device == Key ? c.prevent : 1 - c.prevent;
  table.PreventMouse = c.device == Mouse ? c.prevent : 1 - c.prevent;
  return table;
}

std::vector<int32_t> Posted(const HotkeyMatch& m) {
  return std::vector<int32_t>(m.commands, m.commands + m.count);
}

}  // namespace

TEST(HotkeyMatch, Table) {
  for (const Case& c : kCases) {
    HotkeyTable table = TableOf(c);
    HotkeyMatch m = c.device == Key ? MatchKey(table, KeyEvent{c.action, c.code, false}, c.modifiers)
                                    : MatchMouse(table, MouseEvent{c.action, c.code});
    EXPECT_EQ(Posted(m), c.posted) << c.name;
    EXPECT_EQ(m.swallow, c.swallowed) << c.name;
  }
}

TEST(HotkeyMatch, InjectedKeysMatchLikeTyped) {
  HotkeyTable table{};
  table.entries[HotkeyStartStop] = F9;
  table.PreventKB = 1;
  HotkeyMatch m = MatchKey(table, KeyEventFromHook(0x100, kF9, 0x10), 0);
  EXPECT_EQ(Posted(m), std::vector<int32_t>{CMD_START_STOP});
}

TEST(HotkeyMatch, TheActivationEntryIsNeverPostedByTheHooks) {
  HotkeyTable table{};
  table.entries[HotkeyMenu] = {0, kF9, MouseLeft};
  table.PreventKB = table.PreventMouse = 1;
  EXPECT_EQ(MatchKey(table, KeyEvent{InputPress, kF9, false}, 0).count, 0);
  EXPECT_EQ(MatchMouse(table, MouseEvent{InputPress, MouseLeft}).count, 0);
  EXPECT_FALSE(NeedsKeyboardHook(table));
  EXPECT_FALSE(NeedsMouseHook(table));
  table.entries[HotkeySnap] = {0, 0, MouseX2};
  EXPECT_FALSE(NeedsKeyboardHook(table));
  EXPECT_TRUE(NeedsMouseHook(table));
  table.entries[HotkeyReset] = {kCtrl, kF8, 0};
  EXPECT_TRUE(NeedsKeyboardHook(table));
}

TEST(HookRecords, KeyMessages) {
  struct Case {
    uint32_t message, vk, flags;
    InputAction action;
    bool injected;
  } cases[] = {
      {0x100, kF9, 0x00, InputPress, false},    // WM_KEYDOWN
      {0x104, kF10, 0x20, InputPress, false},   // WM_SYSKEYDOWN, Alt held
      {0x101, kF9, 0x80, InputRelease, false},  // WM_KEYUP
      {0x105, kF9, 0x80, InputRelease, false},  // WM_SYSKEYUP
      {0x100, kF9, 0x10, InputPress, true},     // sent by SendInput
      {0x102, kF9, 0x00, InputNone, false},     // WM_CHAR never reaches this hook; nothing
  };
  for (const Case& c : cases) {
    KeyEvent e = KeyEventFromHook(c.message, c.vk, c.flags);
    EXPECT_EQ(e.action, c.action) << std::hex << c.message;
    EXPECT_EQ(e.virtualKey, c.vk) << std::hex << c.message;
    EXPECT_EQ(e.injected, c.injected) << std::hex << c.message;
  }
}

TEST(HookRecords, MouseMessages) {
  struct Case {
    uint32_t message, mouseData;
    InputAction action;
    uint16_t button;
  } cases[] = {
      {0x201, 0, InputPress, MouseLeft},          {0x202, 0, InputRelease, MouseLeft},
      {0x204, 0, InputPress, MouseRight},         {0x205, 0, InputRelease, MouseRight},
      {0x207, 0, InputPress, MouseMiddle},        {0x208, 0, InputRelease, MouseMiddle},
      {0x20B, 0x10000, InputPress, MouseX1},      {0x20B, 0x20000, InputPress, MouseX2},
      {0x20C, 0x20000, InputRelease, MouseX2},    {0x20B, 0x30000, InputNone, MouseNone},
      {0x20A, 0x780000, InputNone, MouseNone},    // the wheel
      {0x200, 0, InputNone, MouseNone},           // a move
      {0x203, 0, InputNone, MouseNone},           // a double click is no press in a low-level hook
  };
  for (const Case& c : cases) {
    MouseEvent e = MouseEventFromHook(c.message, c.mouseData);
    EXPECT_EQ(e.action, c.action) << std::hex << c.message << " " << c.mouseData;
    EXPECT_EQ(e.button, c.button) << std::hex << c.message << " " << c.mouseData;
  }
}

TEST(ModifierKeys, FollowTheHooksOwnEvents) {
  struct Step {
    InputAction action;
    uint16_t vk;
    uint16_t state;  // after the step
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
  } cases[] = {
      {"left Ctrl down and up", {{InputPress, kLControl, kCtrl}, {InputRelease, kLControl, 0}}},
      {"both Shift keys, one let go",
       {{InputPress, kLShift, kShift}, {InputPress, kRShift, kShift}, {InputRelease, kLShift, kShift},
        {InputRelease, kRShift, 0}}},
      {"generic codes sent by a program", {{InputPress, kControl, kCtrl}, {InputRelease, kControl, 0}}},
      {"a generic release ends a side seen at installation",
       {{InputPress, kLControl, kCtrl}, {InputPress, kControl, kCtrl}, {InputRelease, kControl, 0}}},
      {"a side's release ends a generic press", {{InputPress, kShiftKey, kShift}, {InputRelease, kLShift, 0}}},
      {"all three, other keys leave them",
       {{InputPress, kRControl, kCtrl}, {InputPress, kRMenu, kCtrl | kAlt}, {InputPress, kLShift, kCtrl | kAlt | kShift},
        {InputPress, kF9, kCtrl | kAlt | kShift}, {InputRelease, kF9, kCtrl | kAlt | kShift},
        {InputRelease, kRMenu, kCtrl | kShift}}},
      {"auto-repeat of a held modifier", {{InputPress, kLControl, kCtrl}, {InputPress, kLControl, kCtrl}}},
  };
  for (const Case& c : cases) {
    ModifierKeys keys{};
    for (size_t i = 0; i < c.steps.size(); ++i) {
      TrackModifierKey(&keys, KeyEvent{c.steps[i].action, c.steps[i].vk, false});
      EXPECT_EQ(ModifierState(keys), c.steps[i].state) << c.name << ", step " << i;
    }
  }
}

namespace {

// The system's asynchronous key state as the hook can ask for it: the left
// and right keys down, the generic code down while either side is.
struct AsyncKeyState {
  std::vector<uint16_t> down;
  int calls = 0;
};
AsyncKeyState asyncKeys;

bool StubKeyIsDown(uint16_t vk) {
  ++asyncKeys.calls;
  auto held = [](uint16_t key) {
    return std::find(asyncKeys.down.begin(), asyncKeys.down.end(), key) != asyncKeys.down.end();
  };
  switch (vk) {
    case kShiftKey: return held(kLShift) || held(kRShift);
    case kControl: return held(kLControl) || held(kRControl);
    case kMenuKey: return held(kLMenu) || held(kRMenu);
    default: return held(vk);
  }
}

void ApplyToAsyncState(const KeyEvent& e) {
  auto& d = asyncKeys.down;
  d.erase(std::remove(d.begin(), d.end(), e.virtualKey), d.end());
  if (e.action == InputPress) {
    d.push_back(e.virtualKey);
  }
}

// One keyboard event: either it passes the hook, which decides on it before
// the system takes it into the key state, or the hook never sees it (a key let
// go on the secure desktop) and only the key state changes.
struct KeyStep {
  bool hooked;
  InputAction action;
  uint16_t vk;
};
constexpr KeyStep Down(uint16_t vk) { return {true, InputPress, vk}; }
constexpr KeyStep Up(uint16_t vk) { return {true, InputRelease, vk}; }
constexpr KeyStep UnseenUp(uint16_t vk) { return {false, InputRelease, vk}; }

// The keyboard hook's whole path on a sequence of events, each taken into
// the key state after the hook has decided on it, as the system does.
std::vector<int32_t> RunKeys(const HotkeyTable& table, std::initializer_list<KeyEvent> events, int* swallowed) {
  asyncKeys = AsyncKeyState{};
  ModifierKeys keys{};
  std::vector<int32_t> posted;
  *swallowed = 0;
  for (const KeyEvent& e : events) {
    HotkeyMatch m = MatchHookedKey(table, &keys, e, StubKeyIsDown);
    ApplyToAsyncState(e);
    posted.insert(posted.end(), m.commands, m.commands + m.count);
    *swallowed += m.swallow ? 1 : 0;
  }
  return posted;
}

}  // namespace

TEST(KeyboardPath, EveryAutoRepeatedPressPostsAgain) {
  HotkeyTable table{};
  table.entries[HotkeyStartStop] = F9;
  table.PreventKB = 1;
  int swallowed = 0;
  auto posted = RunKeys(table,
                        {{InputPress, kF9, false}, {InputPress, kF9, false}, {InputPress, kF9, false},
                         {InputRelease, kF9, false}},
                        &swallowed);
  EXPECT_EQ(posted, (std::vector<int32_t>{CMD_START_STOP, CMD_START_STOP, CMD_START_STOP}));
  EXPECT_EQ(swallowed, 3);  // the release reaches the application
}

TEST(KeyboardPath, ModifiersHeldAroundTheKey) {
  HotkeyTable table{};
  table.entries[HotkeyStartStop] = CtrlF9;
  table.entries[HotkeyReset] = F9;
  table.PreventKB = 1;
  int swallowed = 0;
  auto posted = RunKeys(table,
                        {{InputPress, kLControl, false}, {InputPress, kF9, false}, {InputRelease, kF9, false},
                         {InputRelease, kLControl, false}, {InputPress, kF9, false}},
                        &swallowed);
  EXPECT_EQ(posted, (std::vector<int32_t>{CMD_START_STOP, CMD_RESET}));
  EXPECT_EQ(swallowed, 2);
}

TEST(KeyboardPath, AModifierKeyBoundAloneFiresOnItsOwnPress) {
  HotkeyTable table{};
  table.entries[HotkeySnap] = {0, kRControl, 0};
  table.PreventKB = 0;
  int swallowed = 0;
  auto posted = RunKeys(table, {{InputPress, kRControl, false}, {InputPress, kRControl, false}}, &swallowed);
  // The repeat comes with Ctrl already down, which the binding does not ask for.
  EXPECT_EQ(posted, std::vector<int32_t>{CMD_SNAP});
}

TEST(KeyboardPath, AModifierReleaseTheHookNeverSaw) {
  HotkeyTable table{};
  table.entries[HotkeyStartStop] = F9;
  table.entries[HotkeySnap] = {kCtrl, kF10, 0};
  table.entries[HotkeyReset] = {kCtrl | kAlt, kF9, 0};
  table.PreventKB = 0;
  struct Case {
    const char* name;
    std::vector<KeyStep> steps;
    std::vector<int32_t> posted;
    int calls;  // of the key state
  } cases[] = {
      {"Ctrl+Alt let go on the secure desktop: F9 alone is F9",
       {Down(kLControl), Down(kLMenu), UnseenUp(kLMenu), UnseenUp(kLControl), Down(kF9), Up(kF9)},
       {CMD_START_STOP}, 2},
      {"and once they are known to be up, no more asking",
       {Down(kLControl), Down(kLMenu), UnseenUp(kLMenu), UnseenUp(kLControl), Down(kF9), Up(kF9), Down(kF9)},
       {CMD_START_STOP, CMD_START_STOP}, 2},
      {"Ctrl+Alt held for real still fire Ctrl+Alt+F9", {Down(kLControl), Down(kLMenu), Down(kF9)}, {CMD_RESET}, 2},
      {"the left Ctrl let go unseen while the right one is held",
       {Down(kLControl), Down(kRControl), UnseenUp(kLControl), Down(kF10)}, {CMD_SNAP}, 1},
      {"a held modifier and keys no binding has: no asking",
       {Down(kLShift), Down(0x41), Up(0x41), Down(kF8), Up(kShiftKey)}, {}, 0},
      {"a bound key while no modifier is held: no asking", {Down(kF9), Up(kF9), Down(kF10)}, {CMD_START_STOP}, 0},
      {"releases of bound keys: no asking", {Down(kLControl), Up(kF9), Up(kF10)}, {}, 0},
  };
  for (const Case& c : cases) {
    asyncKeys = AsyncKeyState{};
    ModifierKeys keys{};
    std::vector<int32_t> posted;
    for (const KeyStep& step : c.steps) {
      KeyEvent e{step.action, step.vk, false};
      if (step.hooked) {
        HotkeyMatch m = MatchHookedKey(table, &keys, e, StubKeyIsDown);
        posted.insert(posted.end(), m.commands, m.commands + m.count);
      }
      ApplyToAsyncState(e);
    }
    EXPECT_EQ(posted, c.posted) << c.name;
    EXPECT_EQ(asyncKeys.calls, c.calls) << c.name;
  }
}

TEST(ModifierKeys, ReadAfreshFromTheKeyState) {
  asyncKeys = AsyncKeyState{};
  EXPECT_EQ(ModifierState(ModifierKeysNow(StubKeyIsDown)), 0);
  asyncKeys.down = {kRControl, kLShift, 0x41};
  ModifierKeys keys = ModifierKeysNow(StubKeyIsDown);
  EXPECT_EQ(ModifierState(keys), kCtrl | kShift);
  // Read by sides: the release of either side ends its modifier.
  TrackModifierKey(&keys, KeyEvent{InputRelease, kRControl, false});
  EXPECT_EQ(ModifierState(keys), kShift);
}

TEST(ActivationHotkey, Words) {
  EXPECT_EQ(HotkeyControlWord({kCtrl | kAlt, 0x7A, 0}), 0x067A);  // Ctrl+Alt+F11
  EXPECT_EQ(HotkeyControlWord({kShift | kExt, 0x2D, 3}), 0x092D);  // Shift+Insert, the button not in it
  EXPECT_EQ(ActivationHotkeyWord({kCtrl | kAlt, 0x7A, 0}), 0x067A);
  EXPECT_EQ(ActivationHotkeyWord({kCtrl, 0, 0}), 0);  // modifiers alone are no hotkey
  EXPECT_EQ(RegisterHotKeyModifiers(kShift), 4u);     // MOD_SHIFT
  EXPECT_EQ(RegisterHotKeyModifiers(kCtrl), 2u);      // MOD_CONTROL
  EXPECT_EQ(RegisterHotKeyModifiers(kAlt), 1u);       // MOD_ALT
  EXPECT_EQ(RegisterHotKeyModifiers(kCtrl | kAlt | kShift | kExt), 7u);
}

// The keys WM_SETHOTKEY refuses are not taken from every program through
// RegisterHotKey either, whatever the modifiers.
TEST(ActivationHotkey, KeysEveryProgramNeedsAreNotRegistered) {
  struct Case {
    HotkeyEntry entry;
    bool registered;
  } cases[] = {
      {{kCtrl | kAlt, 0x7A, 0}, true},  // Ctrl+Alt+F11
      {{0, 0x41, 0}, true},             // A alone is the user's own choice
      {{0, 0x1B, 0}, false},            // Escape
      {{kCtrl, 0x1B, 0}, false},        // Ctrl+Escape
      {{0, 0x20, 0}, false},            // Space
      {{kAlt, 0x20, 0}, false},         // Alt+Space
      {{0, 0x09, 0}, false},            // Tab
      {{kShift, 0x0D, 0}, false},       // Shift+Enter
      {{kCtrl | kAlt | kShift, 0x08, 0}, false},  // Backspace
      {{kCtrl, 0, 0}, false},           // no key
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MayRegisterActivationHotkey(c.entry), c.registered) << c.entry.modifiers << " " << c.entry.virtualKey;
  }
}

TEST(FieldKeyAssignment, EnterEscapeAndSpaceInTheHookedFields) {
  constexpr uint32_t kDown = 0x100, kSysDown = 0x104, kUp = 0x101;
  struct Case {
    uint32_t message, key;
    int control;
    uint16_t modifiers;
    bool rewritten;
    uint16_t word;
  } cases[] = {
      {kDown, 0x0D, IDC_HOTKEYS_START_STOP, 0, true, 0x000D},           // Enter binds Enter
      {kDown, 0x0D, IDC_HOTKEYS_SNAP, kCtrl | kShift, true, 0x030D},    // with the modifiers held
      {kSysDown, 0x20, IDC_HOTKEYS_RESET, kAlt, true, 0x0420},          // Alt+Space
      {kDown, 0x1B, IDC_HOTKEYS_START_STOP, kCtrl, true, 0},            // Escape clears
      {kDown, 0x1B, IDC_HOTKEYS_BRING_TO_TOP, 0, false, 0},             // there it cancels the dialog
      {kDown, 0x0D, IDC_HOTKEYS_BRING_TO_TOP, 0, false, 0},             // and Enter presses OK
      {kDown, kF9, IDC_HOTKEYS_START_STOP, 0, false, 0},                // other keys: the control's own
      {kUp, 0x0D, IDC_HOTKEYS_START_STOP, 0, false, 0},
      {kDown, 0x0D, 1, 0, false, 0},                                    // the OK button
  };
  for (const Case& c : cases) {
    uint16_t word = 0xFFFF;
    EXPECT_EQ(FieldKeyAssignment(c.message, c.key, c.control, c.modifiers, &word), c.rewritten)
        << c.key << " in " << c.control;
    if (c.rewritten) {
      EXPECT_EQ(word, c.word) << c.key << " in " << c.control;
    }
  }
}
