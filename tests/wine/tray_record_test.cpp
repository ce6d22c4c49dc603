// The tray icon's record and its life on a real main window in this process:
// the tip, a restarted shell, restoring a window that is not in the tray.
#include <windows.h>
#include <mmsystem.h>

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "app/app.h"
#include "app/main_window.h"
#include "app/toolbar.h"
#include "app/tray.h"
#include "app/window_modes.h"
#include "base/handles.h"
#include "base/settings.h"
#include "display/display.h"
#include "tests/support/driver.h"
#include "tests/wine/fresh_settings.h"

TEST(TrayTip, IsTimeAndTitleCutAfterTheLastWholeCharacter) {
  const std::string a200(200, 'a');
  // Shift-JIS: 0x82 0xA0 is one character of two bytes.
  std::string kana;
  for (int i = 0; i < 80; ++i) {
    kana += "\x82\xA0";
  }
  struct Case {
    const char* time;
    std::string title;
    UINT codePage;
    std::string expected;
  } cases[] = {
      {"12:34.56", "Tolva Timer", CP_ACP, "12:34.56 :: Tolva Timer"},
      {"", "", CP_ACP, " :: "},
      {"0.00", a200, CP_ACP, "0.00 :: " + a200.substr(0, 119)},
      // 8 bytes before the title: 59 characters fill 126 bytes, the 60th would split.
      {"0.00", kana, 932, "0.00 :: " + kana.substr(0, 118)},
      // One byte more before them: 59 characters end exactly at 127.
      {"0.00", "x" + kana, 932, "0.00 :: x" + kana.substr(0, 118)},
  };
  for (const Case& c : cases) {
    char tip[128];
    FillMemory(tip, sizeof tip, 0x7F);
    FormatTrayTip(tip, sizeof tip, c.time, c.title.c_str(), c.codePage);
    EXPECT_EQ(std::string(tip), c.expected) << c.time << " / " << c.title.size() << " bytes / cp " << c.codePage;
  }
}

namespace {

struct TrayOnMainWindow : ::testing::Test {
  driver::InputLock input;  // the icons' places in the tray that others click
  void SetUp() override {
    SetProgramInstance(GetModuleHandleA(nullptr));
    app.smallIcon = LoadIconA(nullptr, IDI_APPLICATION);
    UseFreshSettingsFile("tolva-tray");
    ASSERT_TRUE(CreateMainWindow());
    SetCompactMode(0, true);
    ShowWindow(MainWindowHandle(), SW_SHOW);
  }
  void TearDown() override {
    RemoveTrayIcon();
    DestroyWindow(MainWindowHandle());
    SetMainWindowHandle(nullptr);
    DeleteFileA(SettingsPath);
  }

  // A modify of an icon that the shell does not know fails.
  static bool IconShown() {
    NOTIFYICONDATAA probe{};
    probe.cbSize = sizeof probe;
    probe.hWnd = MainWindowHandle();
    probe.uID = 1;
    return Shell_NotifyIconA(NIM_MODIFY, &probe) != FALSE;
  }
  void Minimise() {
    MinimizeToTray = 1;
    ShowWindow(MainWindowHandle(), SW_MINIMIZE);
    MinimizeToTray = 0;
  }
  // The restore finishes on a timer of this thread's loop.
  static bool RestoreDone() {
    return driver::PumpUntil([] { return !IconShown() && !IsIconic(MainWindowHandle()); }, 2000);
  }
};

}  // namespace

TEST_F(TrayOnMainWindow, TheTipIsTheShownTimeAndTheWindowTitle) {
  lstrcpyA(displayText, "12:34.56");
  SetWindowTextA(MainWindowHandle(), "Tolva Timer");
  Minimise();
  ASSERT_TRUE(IconShown());
  EXPECT_FALSE(IsWindowVisible(MainWindowHandle()));
  UpdateTrayTip();
  EXPECT_STREQ(trayIcon.szTip, "12:34.56 :: Tolva Timer");
  EXPECT_NE(trayIcon.uFlags & NIF_TIP, 0u);
  displayText[0] = '\0';
}

TEST_F(TrayOnMainWindow, ARestartedShellGetsTheShownIconBack) {
  const UINT taskbarCreated = RegisterWindowMessageA("TaskbarCreated");
  EXPECT_FALSE(HandleTaskbarCreated(WM_USER));
  Minimise();
  ASSERT_TRUE(IconShown());
  // A shell that restarts has forgotten every icon.
  NOTIFYICONDATAA gone{};
  gone.cbSize = sizeof gone;
  gone.hWnd = MainWindowHandle();
  gone.uID = 1;
  ASSERT_TRUE(Shell_NotifyIconA(NIM_DELETE, &gone));
  ASSERT_FALSE(IconShown());
  EXPECT_TRUE(HandleTaskbarCreated(taskbarCreated));
  EXPECT_TRUE(IconShown());

  // Once the window is back there is no icon to add again.
  RestoreFromTray();
  ASSERT_TRUE(RestoreDone());
  EXPECT_TRUE(HandleTaskbarCreated(taskbarCreated));
  EXPECT_FALSE(IconShown());
}

TEST_F(TrayOnMainWindow, RestoringBringsTheHiddenWindowBackAndKeepsAFullScreenOne) {
  RECT before;
  GetWindowRect(MainWindowHandle(), &before);
  Minimise();
  RestoreFromTray();
  ASSERT_TRUE(RestoreDone());
  EXPECT_TRUE(IsWindowVisible(MainWindowHandle()));
  RECT after;
  GetWindowRect(MainWindowHandle(), &after);
  EXPECT_TRUE(EqualRect(&before, &after));

  // The alarm's flash restores whatever the window is in: full-screen stays.
  ShowWindow(MainWindowHandle(), SW_SHOWMAXIMIZED);
  RestoreFromTray();
  EXPECT_TRUE(IsZoomed(MainWindowHandle()));
}

TEST_F(TrayOnMainWindow, ARestoreWaitsForNothingAndThenRunsTheRestOfItsCommand) {
  static bool ran;
  static bool iconicWhenRun;
  ran = false;
  Minimise();
  const DWORD called = timeGetTime();
  RestoreFromTray([] {
    ran = true;
    iconicWhenRun = IsIconic(MainWindowHandle()) != FALSE;
  });
  const DWORD returned = timeGetTime();
  EXPECT_LT(returned - called, 50u) << "the call waited";
  EXPECT_FALSE(ran);
  EXPECT_TRUE(IsWindowVisible(MainWindowHandle())) << "shown at once";
  ASSERT_TRUE(driver::PumpUntil([] { return ran; }, 2000));
  EXPECT_GE(timeGetTime() - called, 90u) << "restored a moment after it was shown";
  EXPECT_FALSE(iconicWhenRun) << "the rest of the command finds the window back";
  EXPECT_FALSE(IconShown());

  // A window that is not in the tray runs it at once.
  ran = false;
  RestoreFromTray([] { ran = true; });
  EXPECT_TRUE(ran);
}

namespace {

// The program the user works in while the timer sits in the tray: a window of
// another thread that has the focus.
class OtherProgram {
 public:
  OtherProgram() {
    thread_ = std::thread([this] {
      threadId_ = GetCurrentThreadId();
      HWND w = CreateWindowExA(0, "STATIC", "the focused program", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 900, 700,
                               nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
      window_ = w;
      MSG msg;
      while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        if (msg.message == WM_APP) {
          SetForegroundWindow(w);
          continue;
        }
        DispatchMessageA(&msg);
      }
      DestroyWindow(w);
    });
    while (window_ == nullptr) {
      Sleep(1);
    }
  }
  ~OtherProgram() {
    PostThreadMessageA(threadId_, WM_QUIT, 0, 0);
    thread_.join();
  }
  HWND window() const { return window_; }
  // Asks for the focus from its own thread.
  void Activate() { PostThreadMessageA(threadId_, WM_APP, 0, 0); }
  // Takes the focus, and keeps it for a moment.
  bool TakeFocus() {
    for (int attempt = 0; attempt < 40; ++attempt) {
      Activate();
      if (driver::PumpUntil([&] { return GetForegroundWindow() == window_; }, 1000) &&
          !driver::PumpUntil([&] { return GetForegroundWindow() != window_; }, 150)) {
        return true;
      }
    }
    return false;
  }

 private:
  std::atomic<HWND> window_{nullptr};
  std::atomic<DWORD> threadId_{0};
  std::thread thread_;
};

}  // namespace

TEST_F(TrayOnMainWindow, EscapeClosesTheTrayMenu) {
  Minimise();
  OtherProgram other;
  // Escape once the menu shows, reaching this program, or another one (under
  // Wine the keys go to the program whose tray window was clicked). Should
  // the menu stay open all the same, the test closes it after a while.
  static OtherProgram* focusedWhileOpen;
  static std::atomic<bool> closedByTest;
  for (bool elsewhere : {false, true}) {
    SCOPED_TRACE(elsewhere ? "the keys go to another program" : "the keys come here");
    ASSERT_TRUE(other.TakeFocus());
    focusedWhileOpen = elsewhere ? &other : nullptr;
    closedByTest = false;
    UINT_PTR escape = SetTimer(nullptr, 0, 300, [](HWND, UINT, UINT_PTR id, DWORD) {
      KillTimer(nullptr, id);
      if (focusedWhileOpen != nullptr) {
        focusedWhileOpen->Activate();
        for (int i = 0; i < 100 && GetForegroundWindow() != focusedWhileOpen->window(); ++i) {
          Sleep(10);
        }
      }
      driver::SendKeys({{VK_ESCAPE, false}, {VK_ESCAPE, true}});
    });
    UINT_PTR giveUp = SetTimer(nullptr, 0, 3000, [](HWND, UINT, UINT_PTR id, DWORD) {
      KillTimer(nullptr, id);
      closedByTest = true;
      EndMenu();
    });
    TrayCallback(kTrayIconId, WM_CONTEXTMENU);
    KillTimer(nullptr, escape);
    KillTimer(nullptr, giveUp);
    EXPECT_FALSE(closedByTest) << "Escape left the menu open";
    // The owner was in the foreground for the menu, and is sent a message
    // once it has closed.
    if (!elsewhere) {
      EXPECT_EQ(GetForegroundWindow(), MainWindowHandle());
    }
    bool nullPosted = false;
    MSG next;
    while (PeekMessageA(&next, MainWindowHandle(), 0, 0, PM_REMOVE)) {
      nullPosted |= next.message == WM_NULL;
    }
    EXPECT_TRUE(nullPosted);
  }
}
