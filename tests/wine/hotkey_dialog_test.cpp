// The hotkeys dialog 112, opened modally in this process and worked by a
// thread timer whose callback runs inside the dialog's own message loop.
#include "hotkeys/hotkeys.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/handles.h"
#include "resources/resource.h"

namespace {

// The steps that work the open dialog, one after the other. A step returns
// false to be tried again at the next tick (it waits for something). The
// index moves on before a step runs: a step may open a nested modal loop
// (a message box), inside which the following steps go on.
struct Script {
  std::vector<std::function<bool()>> steps;
  size_t next = 0;
};
Script script;  // owned by the test that runs the dialog

void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
  while (script.next < script.steps.size()) {
    size_t i = script.next++;
    if (!script.steps[i]()) {
      script.next = i;
      return;
    }
  }
}

HWND ThreadWindowTitled(const char* title) {
  struct Find {
    const char* title;
    HWND found;
  } find{title, nullptr};
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND w, LPARAM p) -> BOOL {
        auto* f = reinterpret_cast<Find*>(p);
        char text[128] = "";
        GetWindowTextA(w, text, sizeof text);
        if (IsWindowVisible(w) && lstrcmpA(text, f->title) == 0) {
          f->found = w;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&find));
  return find.found;
}

bool HasChildText(HWND window, const std::string& text) {
  struct Find {
    const std::string* text;
    bool found;
  } find{&text, false};
  EnumChildWindows(
      window,
      [](HWND w, LPARAM p) -> BOOL {
        auto* f = reinterpret_cast<Find*>(p);
        char t[512] = "";
        GetWindowTextA(w, t, sizeof t);
        f->found |= *f->text == t;
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&find));
  return find.found;
}

constexpr char kDialogTitle[] = "Tolva Timer - Hotkeys";

class HotkeyDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetProgramInstance(GetModuleHandleA(nullptr));
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_HOTKEY_CLASS | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&icc);
    main_ = CreateWindowA("STATIC", "stand-in main window", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 200, 100,
                          nullptr, nullptr, ProgramInstance(), nullptr);
    ASSERT_NE(main_, nullptr);
    SetMainWindowHandle(main_);
    hotkeys = HotkeyTable{{{6, VK_F9, 0}, {1, VK_F10, MouseRight}, {0, 0, MouseMiddle}, {3, VK_F11, 0}}, 0, 1};
    InstallHotkeyHooks();
    script = Script{};
  }
  void TearDown() override {
    RemoveHotkeyHooks();
    hotkeys = HotkeyTable{};
    SetMainWindowHandle(nullptr);
    DestroyWindow(main_);
  }

  // Opens the dialog and works it with `steps`; fails when a step is left
  // undone (the dialog closed early, or a wait never ended).
  void Run(std::vector<std::function<bool()>> steps) {
    script.steps = std::move(steps);
    UINT_PTR timer = SetTimer(nullptr, 0, 20, Tick);
    UINT_PTR guard = SetTimer(nullptr, 0, 15000, [](HWND, UINT, UINT_PTR, DWORD) {
      if (HWND d = ThreadWindowTitled(kDialogTitle)) {
        EndDialog(d, IDCANCEL);  // a stuck script ends the dialog instead of the test run
      }
    });
    ShowHotkeysDialog(main_);
    KillTimer(nullptr, timer);
    KillTimer(nullptr, guard);
    EXPECT_EQ(script.next, script.steps.size()) << "steps left undone";
  }

  // Steps.
  std::function<bool()> FindDialog() {
    return [this] {
      dialog_ = ThreadWindowTitled(kDialogTitle);
      return dialog_ != nullptr;
    };
  }
  std::function<bool()> Do(std::function<void()> action) {
    return [action] {
      action();
      return true;
    };
  }
  std::function<bool()> Press(int button) {
    return Do([this, button] {
      PostMessageA(dialog_, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                   reinterpret_cast<LPARAM>(GetDlgItem(dialog_, button)));
    });
  }
  // A key press posted to a control goes through the dialog's message loop
  // (its message hook and the dialog manager) as typed keys do.
  std::function<bool()> PostKey(int control, WPARAM key) {
    return Do([this, control, key] { PostMessageA(GetDlgItem(dialog_, control), WM_KEYDOWN, key, 1); });
  }
  std::function<bool()> WaitFor(std::function<bool()> condition) {
    return condition;
  }

  WORD Word(int control) const {
    return LOWORD(SendDlgItemMessageA(dialog_, control, HKM_GETHOTKEY, 0, 0));
  }
  void SetWord(int control, WORD word) const {
    SendDlgItemMessageA(dialog_, control, HKM_SETHOTKEY, word, 0);
  }

  HWND main_ = nullptr;
  HWND dialog_ = nullptr;
};

void ExpectEntry(const HotkeyEntry& e, uint16_t modifiers, uint16_t vk, uint16_t button, const char* what) {
  EXPECT_EQ(e.modifiers, modifiers) << what;
  EXPECT_EQ(e.virtualKey, vk) << what;
  EXPECT_EQ(e.mouseButton, button) << what;
}

TEST_F(HotkeyDialogTest, ShowsTheTableWithTheHooksRemovedAndWritesBackOnOK) {
  struct Seen {
    WORD words[4];
    UINT preventKB, preventMouse;
    LRESULT selections[3];
    bool snapVisible, resetVisible, mouseVisible;
    bool hooksRemoved;
  } seen{};
  Run({FindDialog(), Do([&] {
         const int controls[4] = {IDC_HOTKEYS_START_STOP, IDC_HOTKEYS_SNAP, IDC_HOTKEYS_RESET,
                                  IDC_HOTKEYS_BRING_TO_TOP};
         for (int i = 0; i < 4; ++i) {
           seen.words[i] = Word(controls[i]);
         }
         seen.preventKB = IsDlgButtonChecked(dialog_, IDC_HOTKEYS_PREVENT_KB);
         seen.preventMouse = IsDlgButtonChecked(dialog_, IDC_HOTKEYS_PREVENT_MOUSE);
         const int lists[3] = {IDC_HOTKEYS_MOUSE_START_STOP, IDC_HOTKEYS_MOUSE_SNAP, IDC_HOTKEYS_MOUSE_RESET};
         for (int i = 0; i < 3; ++i) {
           seen.selections[i] = SendDlgItemMessageA(dialog_, lists[i], CB_GETCURSEL, 0, 0);
         }
         seen.snapVisible = IsWindowVisible(GetDlgItem(dialog_, IDC_HOTKEYS_SNAP));
         seen.resetVisible = IsWindowVisible(GetDlgItem(dialog_, IDC_HOTKEYS_RESET));
         seen.mouseVisible = IsWindowVisible(GetDlgItem(dialog_, IDC_HOTKEYS_MOUSE_START_STOP));
         seen.hooksRemoved = hotkeyHooks.thread == nullptr && hookThread.keyboard == nullptr &&
                             hookThread.mouse == nullptr &&
                             !hotkeyHooks.activationRegistered;
         // The edits: Ctrl+F12 for Start/Stop, Shift+F8 for Snap, the left
         // button, both boxes flipped.
         SetWord(IDC_HOTKEYS_START_STOP, MAKEWORD(VK_F12, HOTKEYF_CONTROL));
         SetWord(IDC_HOTKEYS_SNAP, MAKEWORD(VK_F8, HOTKEYF_SHIFT));
         SendDlgItemMessageA(dialog_, IDC_HOTKEYS_MOUSE_START_STOP, CB_SETCURSEL, MouseLeft, 0);
         CheckDlgButton(dialog_, IDC_HOTKEYS_PREVENT_KB, BST_CHECKED);
         CheckDlgButton(dialog_, IDC_HOTKEYS_PREVENT_MOUSE, BST_UNCHECKED);
       }),
       Press(IDOK)});

  EXPECT_EQ(seen.words[0], MAKEWORD(VK_F9, 6));
  EXPECT_EQ(seen.words[1], MAKEWORD(VK_F10, 1));
  EXPECT_EQ(seen.words[2], 0);
  EXPECT_EQ(seen.words[3], MAKEWORD(VK_F11, 3));
  EXPECT_EQ(seen.preventKB, static_cast<UINT>(BST_UNCHECKED));
  EXPECT_EQ(seen.preventMouse, static_cast<UINT>(BST_CHECKED));
  EXPECT_EQ(seen.selections[0], 0);
  EXPECT_EQ(seen.selections[1], 3);
  EXPECT_EQ(seen.selections[2], 2);
  EXPECT_TRUE(seen.snapVisible);
  EXPECT_TRUE(seen.resetVisible);
  EXPECT_FALSE(seen.mouseVisible);
  EXPECT_TRUE(seen.hooksRemoved);

  ExpectEntry(hotkeys.entries[HotkeyStartStop], HOTKEYF_CONTROL, VK_F12, MouseLeft, "Start/Stop edited");
  ExpectEntry(hotkeys.entries[HotkeySnap], HOTKEYF_SHIFT, VK_F8, MouseRight, "Snap edited, its hidden mouse binding kept");
  ExpectEntry(hotkeys.entries[HotkeyReset], 0, 0, MouseMiddle, "a hand-written mouse binding survives");
  ExpectEntry(hotkeys.entries[HotkeyMenu], 3, VK_F11, 0, "Bring to top");
  EXPECT_EQ(hotkeys.PreventKB, 1);
  EXPECT_EQ(hotkeys.PreventMouse, 0);
  EXPECT_NE(hookThread.keyboard, nullptr);
  EXPECT_NE(hookThread.mouse, nullptr);
}

TEST_F(HotkeyDialogTest, CancelEscapeAndTheCloseBoxKeepTheBindings) {
  struct Way {
    const char* name;
    std::function<bool()> close;
  } ways[] = {
      {"Cancel", Press(IDCANCEL)},
      {"Escape in the Bring to top field", PostKey(IDC_HOTKEYS_BRING_TO_TOP, VK_ESCAPE)},
      {"the close box", Do([this] { PostMessageA(dialog_, WM_SYSCOMMAND, SC_CLOSE, 0); })},
  };
  const HotkeyTable before = hotkeys;
  for (Way& way : ways) {
    SCOPED_TRACE(way.name);
    script = Script{};
    Run({FindDialog(), Do([this] {
           SetWord(IDC_HOTKEYS_START_STOP, MAKEWORD(VK_F2, 0));
           CheckDlgButton(dialog_, IDC_HOTKEYS_PREVENT_KB, BST_CHECKED);
         }),
         way.close});
    ExpectEntry(hotkeys.entries[HotkeyStartStop], before.entries[0].modifiers, before.entries[0].virtualKey,
                before.entries[0].mouseButton, way.name);
    EXPECT_EQ(hotkeys.PreventKB, before.PreventKB);
    EXPECT_NE(hookThread.keyboard, nullptr) << "the hooks of the unchanged table are back";
  }
}

void HoldShift(bool down) {
  BYTE keys[256];
  GetKeyboardState(keys);
  keys[VK_SHIFT] = down ? 0x80 : 0;
  keys[VK_LSHIFT] = keys[VK_SHIFT];
  SetKeyboardState(keys);
}

TEST_F(HotkeyDialogTest, EnterEscapeAndSpaceAreTypedIntoTheFields) {
  WORD afterEnter = 0xFFFF, afterEscape = 0xFFFF;
  bool openAfterEscape = false;
  Run({FindDialog(), PostKey(IDC_HOTKEYS_START_STOP, VK_RETURN),
       WaitFor([this] { return Word(IDC_HOTKEYS_START_STOP) != MAKEWORD(VK_F9, 6); }),
       Do([&] { afterEnter = Word(IDC_HOTKEYS_START_STOP); }),
       Do([this] { SetWord(IDC_HOTKEYS_RESET, MAKEWORD(VK_F4, HOTKEYF_ALT)); }),
       PostKey(IDC_HOTKEYS_RESET, VK_ESCAPE), WaitFor([this] { return Word(IDC_HOTKEYS_RESET) == 0; }),
       Do([&] {
         afterEscape = Word(IDC_HOTKEYS_RESET);
         openAfterEscape = IsWindow(dialog_) && IsWindowVisible(dialog_);
       }),
       // Shift+Space in the Reset field: the modifiers come from the key
       // state of the dialog's own thread, here set as a held Shift key.
       Do([] { HoldShift(true); }), PostKey(IDC_HOTKEYS_RESET, VK_SPACE),
       WaitFor([this] { return Word(IDC_HOTKEYS_RESET) != 0; }), Do([] { HoldShift(false); }),
       // Enter in the Bring to top field is the default button: OK.
       PostKey(IDC_HOTKEYS_BRING_TO_TOP, VK_RETURN)});

  EXPECT_EQ(afterEnter, MAKEWORD(VK_RETURN, 0));
  EXPECT_EQ(afterEscape, 0);
  EXPECT_TRUE(openAfterEscape) << "Escape in a hooked field clears it and leaves the dialog open";
  ExpectEntry(hotkeys.entries[HotkeyStartStop], 0, VK_RETURN, 0, "Enter bound");
  ExpectEntry(hotkeys.entries[HotkeyReset], HOTKEYF_SHIFT, VK_SPACE, MouseMiddle, "Shift+Space bound");
}

TEST_F(HotkeyDialogTest, BlockingClicksAsksFirst) {
  const char kQuestion[] = "Blocking mouse clicks may obstruct your habitual computer interaction. Are you sure?";
  struct Answer {
    int button;
    UINT checkedAfter;
  } answers[] = {{IDNO, BST_UNCHECKED}, {IDYES, BST_CHECKED}};
  for (const Answer& a : answers) {
    SCOPED_TRACE(a.button);
    script = Script{};
    bool clicked = false, asked = false;
    UINT checked = 99;
    Run({FindDialog(), Do([&] {
           CheckDlgButton(dialog_, IDC_HOTKEYS_PREVENT_MOUSE, BST_UNCHECKED);
           // Clicked: the box is now checked; the answer ends the nested loop.
           CheckDlgButton(dialog_, IDC_HOTKEYS_PREVENT_MOUSE, BST_CHECKED);
           SendMessageA(dialog_, WM_COMMAND, MAKEWPARAM(IDC_HOTKEYS_PREVENT_MOUSE, BN_CLICKED),
                        reinterpret_cast<LPARAM>(GetDlgItem(dialog_, IDC_HOTKEYS_PREVENT_MOUSE)));
           clicked = true;
         }),
         WaitFor([&] {
           HWND box = ThreadWindowTitled("Tolva Timer - Warning");
           if (box == nullptr) {
             return false;
           }
           asked = HasChildText(box, kQuestion);
           PostMessageA(box, WM_COMMAND, a.button, 0);
           return true;
         }),
         WaitFor([&] { return clicked; }),
         Do([&] { checked = IsDlgButtonChecked(dialog_, IDC_HOTKEYS_PREVENT_MOUSE); }), Press(IDOK)});
    EXPECT_TRUE(asked);
    EXPECT_EQ(checked, a.checkedAfter);
    EXPECT_EQ(hotkeys.PreventMouse, a.checkedAfter == BST_CHECKED ? 1 : 0);
  }
}

}  // namespace
