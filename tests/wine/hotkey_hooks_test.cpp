// The low-level hotkey hooks and the activation hotkey in this process: keys
// and clicks injected with SendInput, while a window of a second thread holds
// the focus as another application would. A stand-in main window reads each
// posted stamp when it handles the command, as the engine does.
#include "hotkeys/hotkeys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "app/main_window.h"
#include "base/clock_win.h"
#include "base/handles.h"
#include "resources/resource.h"
#include "tests/support/driver.h"

namespace {

struct Handled {
  WPARAM command;
  LPARAM ticket;
  EventStamp stamp;      // taken while handling the command
  bool anotherWaiting;   // a later hotkey command was already queued then
  uint64_t handledAt;    // NowTick() then
};
std::vector<Handled> handled;  // owned by the stand-in main window

// The message a test posts to mark the end of what it waits for.
constexpr UINT kMarker = WM_APP + 41;
bool markerHandled = false;  // owned by the stand-in main window

LRESULT CALLBACK StandInMainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_APP_HOTKEY: {
      MSG next;
      bool waiting = PeekMessageA(&next, window, WM_APP_HOTKEY, WM_APP_HOTKEY, PM_NOREMOVE) != 0;
      EventStamp stamp{};
      if (TakeHotkeyStamp(wParam, lParam, &stamp)) {
        handled.push_back({wParam, lParam, stamp, waiting, NowTick()});
      }
      return 0;
    }
    case kMarker:
      markerHandled = true;
      return 0;
    case WM_HOTKEY:
      return MainWndProc(window, message, wParam, lParam);  // the main window's own routing of it
    default:
      break;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

// Another program: a thread with its own message queue and a window that has
// the focus. It records the key and button messages that reach it.
class OtherApplication {
 public:
  OtherApplication() {
    std::unique_lock<std::mutex> lock(mutex_);
    thread_ = std::thread([this] { Run(); });
    ready_.wait(lock, [this] { return window_ != nullptr; });
  }
  ~OtherApplication() {
    PostMessageA(window_, WM_CLOSE, 0, 0);
    thread_.join();
  }
  HWND window() const { return window_; }
  POINT Centre() const {
    RECT r;
    GetWindowRect(window_, &r);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  int Count(UINT message, WPARAM wParam) {
    std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<int>(std::count(received_.begin(), received_.end(), std::make_pair(message, wParam)));
  }
  // Takes the focus from its own thread, as a program the user clicks on.
  void Activate() { PostMessageA(window_, kActivate, 0, 0); }
  void Forget() {
    std::lock_guard<std::mutex> lock(mutex_);
    received_.clear();
    lostFocus_ = false;
  }
  // Whether the window lost the focus since Forget.
  bool LostFocus() {
    std::lock_guard<std::mutex> lock(mutex_);
    return lostFocus_;
  }

 private:
  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<OtherApplication*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    bool input = (message >= WM_KEYFIRST && message <= WM_KEYLAST) ||
                 (message >= WM_LBUTTONDOWN && message <= WM_MOUSELAST && message != WM_MOUSEWHEEL);
    if (self != nullptr && (message == WM_KILLFOCUS || (message == WM_ACTIVATE && LOWORD(wParam) == WA_INACTIVE))) {
      std::lock_guard<std::mutex> lock(self->mutex_);
      self->lostFocus_ = true;
    }
    if (self != nullptr && input) {
      std::lock_guard<std::mutex> lock(self->mutex_);
      // Buttons are told apart by the message; the key state in wParam is noise.
      WPARAM key = message >= WM_KEYFIRST && message <= WM_KEYLAST ? wParam
                   : message == WM_XBUTTONDOWN || message == WM_XBUTTONUP ? HIWORD(wParam)
                                                                          : 0;
      self->received_.emplace_back(message, key);
    }
    if (message == kActivate) {
      SetForegroundWindow(window);
      SetFocus(window);
      return 0;
    }
    if (message == WM_DESTROY) {
      PostQuitMessage(0);
    }
    return DefWindowProcA(window, message, wParam, lParam);
  }
  void Run() {
    WNDCLASSA wc{};
    wc.lpfnWndProc = Proc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "hotkey_test_other";
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    RegisterClassA(&wc);
    // On top, so that the clicks aimed at it hit it whatever other windows show.
    HWND w = CreateWindowExA(WS_EX_TOPMOST, "hotkey_test_other", "other application",
                             WS_OVERLAPPEDWINDOW | WS_VISIBLE, 420, 200, 360, 260, nullptr, nullptr, wc.hInstance,
                             nullptr);
    SetWindowLongPtrA(w, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    {
      std::lock_guard<std::mutex> lock(mutex_);
      window_ = w;
    }
    ready_.notify_all();
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  }

  static constexpr UINT kActivate = WM_APP + 40;
  std::mutex mutex_;
  std::condition_variable ready_;
  HWND window_ = nullptr;
  bool lostFocus_ = false;
  std::vector<std::pair<UINT, WPARAM>> received_;
  std::thread thread_;
};

constexpr HotkeyEntry kNone{0, 0, 0};

class HotkeyHookTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetProgramInstance(GetModuleHandleA(nullptr));
    WNDCLASSA wc{};
    wc.lpfnWndProc = StandInMainProc;
    wc.hInstance = ProgramInstance();
    wc.lpszClassName = "hotkey_test_main";
    RegisterClassA(&wc);
    main_ = CreateWindowA("hotkey_test_main", "stand-in main window", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 560, 260,
                          160, nullptr, nullptr, ProgramInstance(), nullptr);
    ASSERT_NE(main_, nullptr);
    SetMainWindowHandle(main_);
    hotkeys = HotkeyTable{};
    handled.clear();
    other_ = std::make_unique<OtherApplication>();
    ASSERT_TRUE(FocusOther());
  }
  void TearDown() override {
    RemoveHotkeyHooks();
    hotkeys = HotkeyTable{};
    SetMainWindowHandle(nullptr);
    DestroyWindow(main_);
    other_.reset();
  }

  void Install(HotkeyEntry startStop, HotkeyEntry snap, HotkeyEntry reset, int32_t preventKB, int32_t preventMouse,
               HotkeyEntry menu = kNone) {
    hotkeys = HotkeyTable{{startStop, snap, reset, menu}, preventKB, preventMouse};
    InstallHotkeyHooks();
  }
  // Gives the other application the focus. Under Wine without a window
  // manager the windows' first X events arrive a little after they are shown
  // and may hand the foreground to the desktop once more: the focus counts
  // only when it has stayed for a moment.
  bool FocusOther() {
    HWND other = other_->window();
    for (int attempt = 0; attempt < 40; ++attempt) {
      other_->Activate();
      if (driver::PumpUntil([&] { return GetForegroundWindow() == other; }, 1000) &&
          !driver::PumpUntil([&] { return GetForegroundWindow() != other; }, 150)) {
        return true;
      }
    }
    return false;
  }
  // The tests of a run share one desktop, and a window that another test
  // program shows takes the focus. An attempt at input counts only when the
  // other application kept the focus all along; otherwise it is made again
  // from a fresh start. `send` injects the input; the attempt ends when
  // `message` with `key` has reached the other application `count` times:
  // input arrives there only after every hook of this thread has passed it
  // on, so the hooks have run by then.
  bool Deliver(const std::function<void()>& send, UINT message, WPARAM key, int count = 1) {
    for (int attempt = 0; attempt < 5; ++attempt) {
      if (!FocusOther()) {
        break;
      }
      handled.clear();
      other_->Forget();
      send();
      bool got = driver::PumpUntil([&] { return other_->Count(message, key) >= count; }, 5000);
      if (!other_->LostFocus()) {
        return got;
      }
    }
    ADD_FAILURE() << "the other application never kept the focus while the input was on its way";
    return false;
  }
  // Presses the activation hotkey until the main window is on top (and
  // `also` holds). A foreground window of another program, not this one's,
  // means another test interfered: the attempt is made again.
  bool Activates(const std::function<void()>& press, const std::function<bool()>& also) {
    for (int attempt = 0; attempt < 5; ++attempt) {
      if (!FocusOther()) {
        break;
      }
      press();
      if (driver::PumpUntil([&] { return GetForegroundWindow() == main_ && also(); }, 5000)) {
        return true;
      }
      DWORD owner = 0;
      GetWindowThreadProcessId(GetForegroundWindow(), &owner);
      if (owner == GetCurrentProcessId()) {
        return false;
      }
    }
    return false;
  }
  std::vector<WPARAM> Commands() const {
    std::vector<WPARAM> c;
    for (const Handled& h : handled) {
      c.push_back(h.command);
    }
    return c;
  }

  driver::InputLock inputLock_;
  HWND main_ = nullptr;
  std::unique_ptr<OtherApplication> other_;
};

uint64_t MsOfDay(const LocalTime& t) {
  return ClockTimeOfDay(t);
}

TEST_F(HotkeyHookTest, KeyPressPostsItsCommandWithTheEventsOwnTime) {
  for (int32_t preventKB : {1, 0}) {
    SCOPED_TRACE(preventKB);
    Install({0, VK_F9, 0}, kNone, kNone, preventKB, 0);
    // An event time three seconds back: the program was busy when the key went down.
    DWORD t = 0;
    ASSERT_TRUE(Deliver(
        [&] {
          t = GetTickCount() - 3000;
          driver::SendKeys({{VK_F9, false, t}, {VK_F9, true, t + 40}});
        },
        WM_KEYUP, VK_F9));
    ASSERT_EQ(Commands(), std::vector<WPARAM>{CMD_START_STOP});
    const EventStamp& s = handled[0].stamp;
    EXPECT_EQ(static_cast<uint32_t>(s.tick), t);
    EXPECT_NEAR(static_cast<double>(NowTick() - s.tick), 3000.0, 500.0);  // on the 64-bit clock
    uint64_t now = MsOfDay(CurrentLocalTime());
    EXPECT_LT((now + 86400000 - MsOfDay(s.localTime)) % 86400000, 5000u);
    EXPECT_EQ(other_->Count(WM_KEYDOWN, VK_F9), preventKB ? 0 : 1);
  }
}

TEST_F(HotkeyHookTest, TwoPressesBeforeTheFirstIsHandledKeepTheirOwnTimes) {
  Install({0, VK_F9, 0}, kNone, kNone, 1, 0);
  DWORD t = 0;
  ASSERT_TRUE(Deliver(
      [&] {
        t = GetTickCount() - 2000;
        driver::SendKeys(
            {{VK_F9, false, t}, {VK_F9, true, t + 10}, {VK_F9, false, t + 500}, {VK_F9, true, t + 510}});
      },
      WM_KEYUP, VK_F9, 2));
  ASSERT_EQ(handled.size(), 2u);
  ASSERT_TRUE(handled[0].anotherWaiting) << "both presses must be in before the first is handled";
  EXPECT_NE(handled[0].ticket, handled[1].ticket);
  EXPECT_EQ(static_cast<uint32_t>(handled[0].stamp.tick), t);
  EXPECT_EQ(handled[1].stamp.tick - handled[0].stamp.tick, 500u);
}

// The main window's thread held busy for 2 s, as by a long paint or a
// stalled call: a bound key pressed meanwhile is matched and passed on by
// the hooks at once, its command waits with the key's own time, and the
// main window handles it as soon as it takes messages again.
TEST_F(HotkeyHookTest, TheHooksAnswerWhileTheMainWindowIsBusy) {
  Install({0, VK_F9, 0}, kNone, kNone, 1, 0);
  for (int attempt = 0; attempt < 3; ++attempt) {
    ASSERT_TRUE(FocusOther());
    handled.clear();
    markerHandled = false;
    other_->Forget();
    std::atomic<DWORD> pressed{0};
    std::atomic<bool> passedOn{false};
    std::thread user([&] {
      Sleep(300);
      DWORD t = GetTickCount();
      pressed = t;
      driver::SendKeys({{VK_F9, false, t}, {VK_F9, true, t + 20}});
      // The release reaches the other application once the hook has let it go.
      for (int i = 0; i < 300 && other_->Count(WM_KEYUP, VK_F9) == 0; ++i) {
        Sleep(5);
      }
      passedOn = other_->Count(WM_KEYUP, VK_F9) > 0;
    });
    Sleep(2000);  // the interface thread takes no message
    bool passedOnWhileBusy = passedOn;
    MSG waiting;
    bool commandWaiting = PeekMessageA(&waiting, main_, WM_APP_HOTKEY, WM_APP_HOTKEY, PM_NOREMOVE) != 0;
    user.join();
    if (other_->LostFocus()) {
      continue;  // another test's window took the focus: the key went elsewhere
    }
    PostMessageA(main_, kMarker, 0, 0);
    ASSERT_TRUE(driver::PumpUntil([] { return markerHandled; }, 5000));
    EXPECT_TRUE(passedOnWhileBusy) << "the key waited for the busy thread";
    EXPECT_TRUE(commandWaiting) << "the command was not posted while the thread was busy";
    ASSERT_EQ(Commands(), std::vector<WPARAM>{CMD_START_STOP}) << "handled before the message posted after it";
    EXPECT_EQ(static_cast<uint32_t>(handled[0].stamp.tick), pressed.load());
    EXPECT_GE(handled[0].handledAt - handled[0].stamp.tick, 1000u) << "handled late, with the key's own time";
    EXPECT_EQ(other_->Count(WM_KEYDOWN, VK_F9), 0) << "PreventKB swallowed the press";
    return;
  }
  ADD_FAILURE() << "the other application never kept the focus";
}

TEST_F(HotkeyHookTest, ModifiersHeldWhileAnotherApplicationHasTheFocus) {
  Install({HotkeyControl, VK_F9, 0}, kNone, {0, VK_F9, 0}, 1, 0);
  ASSERT_TRUE(Deliver(
      [] {
        driver::SendKeys({
            {VK_LCONTROL, false}, {VK_F9, false}, {VK_F9, true}, {VK_LCONTROL, true},  // Ctrl+F9: Start/Stop
            {VK_F9, false}, {VK_F9, true},                                             // F9: Reset
            {VK_CONTROL, false}, {VK_SHIFT, false}, {VK_F9, false}, {VK_F9, true},     // Ctrl+Shift+F9: neither
            {VK_SHIFT, true}, {VK_CONTROL, true},
        });
      },
      WM_KEYUP, VK_F9, 3));
  EXPECT_EQ(Commands(), (std::vector<WPARAM>{CMD_START_STOP, CMD_RESET}));
  EXPECT_EQ(other_->Count(WM_KEYDOWN, VK_F9), 1);  // only the unbound combination passed
}

TEST_F(HotkeyHookTest, AModifierHeldBeforeTheHookWentIn) {
  ASSERT_TRUE(Deliver(
      [&] {
        RemoveHotkeyHooks();
        driver::SendKeys({{VK_LSHIFT, false}});
        driver::PumpUntil([&] { return other_->Count(WM_KEYDOWN, VK_SHIFT) > 0; }, 5000);
        Install({HotkeyShift, VK_F9, 0}, kNone, kNone, 1, 0);
        driver::SendKeys({{VK_F9, false}, {VK_F9, true}, {VK_LSHIFT, true}});
      },
      WM_KEYUP, VK_SHIFT));
  EXPECT_EQ(Commands(), std::vector<WPARAM>{CMD_START_STOP});
}

// A release the hook never sees, as one made on the secure desktop: the
// hook's tracking still holds Ctrl and Alt, the system's key state does not.
// The hooks' thread is parked in its wait between events; it next reads its
// record after the input that the test sends next has woken it.
void MissReleases() {
  TrackModifierKey(&hookThread.modifiers, KeyEvent{InputPress, VK_LCONTROL, false});
  TrackModifierKey(&hookThread.modifiers, KeyEvent{InputPress, VK_LMENU, false});
}

TEST_F(HotkeyHookTest, AModifierReleaseTheHookNeverSaw) {
  Install({0, VK_F9, 0}, kNone, {HotkeyControl | HotkeyAlt, VK_F9, 0}, 1, 0);
  ASSERT_TRUE(Deliver(
      [] {
        MissReleases();
        driver::SendKeys({{VK_F9, false}, {VK_F9, true}});
      },
      WM_KEYUP, VK_F9));
  EXPECT_EQ(Commands(), std::vector<WPARAM>{CMD_START_STOP}) << "F9 alone is F9, not Ctrl+Alt+F9";
  EXPECT_EQ(ModifierState(hookThread.modifiers), 0);
}

TEST_F(HotkeyHookTest, AnUnlockedSessionReadsTheModifiersAfresh) {
  Install({0, VK_F9, 0}, kNone, kNone, 1, 0);
  EXPECT_TRUE(hotkeyHooks.sessionWatched);
  // The hooks' thread reads the modifiers when the main window asks it to;
  // an unbound key after the request has passed the hook once that is done.
  auto settled = [this] { return Deliver([] { driver::SendKeys({{VK_F8, false}, {VK_F8, true}}); }, WM_KEYUP, VK_F8); };
  MissReleases();
  HandleSessionChange(WTS_SESSION_LOCK);
  ASSERT_TRUE(settled());
  EXPECT_EQ(ModifierState(hookThread.modifiers), HotkeyControl | HotkeyAlt);
  HandleSessionChange(WTS_SESSION_UNLOCK);
  ASSERT_TRUE(settled());
  EXPECT_EQ(ModifierState(hookThread.modifiers), 0);
  // A modifier held for real stays held.
  ASSERT_TRUE(Deliver([] { driver::SendKeys({{VK_LSHIFT, false}}); }, WM_KEYDOWN, VK_SHIFT));
  MissReleases();
  HandleSessionChange(WTS_SESSION_UNLOCK);
  ASSERT_TRUE(settled());
  EXPECT_EQ(ModifierState(hookThread.modifiers), HotkeyShift);
  driver::SendKeys({{VK_LSHIFT, true}});
  RemoveHotkeyHooks();
  EXPECT_FALSE(hotkeyHooks.sessionWatched);
}

TEST_F(HotkeyHookTest, MouseButtons) {
  struct Case {
    const char* name;
    HotkeyEntry startStop, snap, reset;
    int32_t preventMouse;
    DWORD flags;  // press and release in one event
    DWORD mouseData;
    UINT down, up;
    WPARAM which;  // the extended button in the messages' wParam
    std::vector<WPARAM> commands;
    bool appGetsDown, appGetsUp;
  } cases[] = {
      {"right bound, PreventMouse: neither press nor release reaches the application", kNone, kNone, {0, 0, MouseRight},
       1, MOUSEEVENTF_RIGHTDOWN | MOUSEEVENTF_RIGHTUP, 0, WM_RBUTTONDOWN, WM_RBUTTONUP, 0, {CMD_RESET}, false, false},
      {"left bound, PreventMouse: only the press is withheld", {0, 0, MouseLeft}, kNone, kNone, 1,
       MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_LEFTUP, 0, WM_LBUTTONDOWN, WM_LBUTTONUP, 0, {CMD_START_STOP}, false, true},
      {"X1 bound, no PreventMouse", kNone, {0, 0, MouseX1}, kNone, 0, MOUSEEVENTF_XDOWN | MOUSEEVENTF_XUP, XBUTTON1,
       WM_XBUTTONDOWN, WM_XBUTTONUP, XBUTTON1, {CMD_SNAP}, true, true},
      {"X2 pressed, X1 bound", kNone, {0, 0, MouseX1}, kNone, 1, MOUSEEVENTF_XDOWN | MOUSEEVENTF_XUP, XBUTTON2,
       WM_XBUTTONDOWN, WM_XBUTTONUP, XBUTTON2, {}, true, true},
      {"middle pressed, left bound", {0, 0, MouseLeft}, kNone, kNone, 1, MOUSEEVENTF_MIDDLEDOWN | MOUSEEVENTF_MIDDLEUP,
       0, WM_MBUTTONDOWN, WM_MBUTTONUP, 0, {}, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Install(c.startStop, c.snap, c.reset, 1, c.preventMouse);
    ASSERT_TRUE(Deliver(
        [&] {
          driver::SendMouse(other_->Centre(), c.flags, c.mouseData);
          // A key after the click marks the end of what the click delivered.
          driver::SendKeys({{VK_F8, false}, {VK_F8, true}});
        },
        WM_KEYUP, VK_F8));
    EXPECT_EQ(Commands(), c.commands);
    EXPECT_EQ(other_->Count(c.down, c.which), c.appGetsDown ? 1 : 0);
    EXPECT_EQ(other_->Count(c.up, c.which), c.appGetsUp ? 1 : 0);
  }
}

TEST_F(HotkeyHookTest, AHookOnlyWhereABindingNeedsIt) {
  Install(kNone, kNone, kNone, 1, 0, {HotkeyControl | HotkeyAlt, VK_F11, 0});
  EXPECT_EQ(hotkeyHooks.thread, nullptr) << "no hook, no thread";
  EXPECT_EQ(hookThread.keyboard, nullptr);
  EXPECT_EQ(hookThread.mouse, nullptr);
  Install({0, VK_F9, 0}, kNone, kNone, 1, 0);
  EXPECT_NE(hookThread.keyboard, nullptr);
  EXPECT_EQ(hookThread.mouse, nullptr);
  Install(kNone, kNone, {0, 0, MouseRight}, 1, 0);
  EXPECT_EQ(hookThread.keyboard, nullptr);
  EXPECT_NE(hookThread.mouse, nullptr);
  RemoveHotkeyHooks();
  EXPECT_EQ(hotkeyHooks.thread, nullptr);
  EXPECT_EQ(hookThread.mouse, nullptr);
}

// Wine refuses every WM_SETHOTKEY, so each of these reaches the fallback;
// Windows refuses them on purpose, and the fallback must not register them
// for the whole desktop either.
TEST_F(HotkeyHookTest, BringToTopNeverTakesAKeyEveryProgramNeeds) {
  struct Case {
    const char* name;
    HotkeyEntry entry;
  } cases[] = {
      {"Escape", {0, VK_ESCAPE, 0}}, {"Space", {0, VK_SPACE, 0}},        {"Tab", {0, VK_TAB, 0}},
      {"Enter", {0, VK_RETURN, 0}},  {"Ctrl+Backspace", {HotkeyControl, VK_BACK, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Install(kNone, kNone, kNone, 1, 0, c.entry);
    EXPECT_FALSE(hotkeyHooks.activationRegistered);
    EXPECT_TRUE(RegisterHotKey(nullptr, 1, RegisterHotKeyModifiers(c.entry.modifiers), c.entry.virtualKey))
        << "the key is still free for every program";
    UnregisterHotKey(nullptr, 1);
  }
  Install(kNone, kNone, kNone, 1, 0, {HotkeyControl | HotkeyAlt, VK_F11, 0});
  EXPECT_TRUE(hotkeyHooks.activationRegistered) << "a combination of the user's own is registered";
}

TEST_F(HotkeyHookTest, BringToTopActivatesTheMainWindowUntilRemoved) {
  Install(kNone, kNone, kNone, 1, 0, {HotkeyControl | HotkeyAlt, VK_F11, 0});
  auto press = [] {
    driver::SendKeys({{VK_LCONTROL, false}, {VK_LMENU, false}, {VK_F11, false}, {VK_F11, true}, {VK_LMENU, true},
                      {VK_LCONTROL, true}});
  };
  EXPECT_TRUE(Activates(press, [] { return true; }));

  // A minimised main window comes back as well.
  EXPECT_TRUE(Activates(
      [&] {
        ShowWindow(main_, SW_MINIMIZE);
        press();
      },
      [&] { return !IsIconic(main_); }));

  // Removed, the combination is free for others and does nothing here.
  RemoveHotkeyHooks();
  ASSERT_TRUE(RegisterHotKey(nullptr, 1, MOD_CONTROL | MOD_ALT, VK_F11));
  UnregisterHotKey(nullptr, 1);
  EXPECT_TRUE(Deliver(press, WM_KEYUP, VK_CONTROL));
  EXPECT_EQ(GetForegroundWindow(), other_->window());
}

}  // namespace
