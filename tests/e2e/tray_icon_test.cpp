// The notification-area icon of the real program under Wine's stand-alone
// tray: minimising into it, the tip, a click that brings the window back.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/driver.h"
#include "tests/support/program_test.h"

namespace {

struct TrayIcon : driver::ProgramTest {
  driver::InputLock input;  // the pointer, and the icons' places in the tray
  void Minimise() { PostMessageA(tolva.main, WM_SYSCOMMAND, SC_MINIMIZE, 0); }
  bool Hidden() const { return IsIconic(tolva.main) && !IsWindowVisible(tolva.main); }

  // Starts the program under a title of its own, minimises it into the tray
  // and returns the centre of its icon there; false when none showed.
  bool InTray(const char* name, POINT* centre) {
    StartWith("[Display]\r\nMinimizeToTray=1\r\n");
    const std::string title = name + std::to_string(GetCurrentProcessId());
    SetWindowTextA(tolva.main, title.c_str());
    Minimise();
    std::string tip;
    HWND icon = driver::WaitFor([&] { return Hidden(); }) ? HoverOurIcon(title, &tip) : nullptr;
    if (icon == nullptr) {
      return false;
    }
    RECT r = driver::Rect(icon);
    *centre = POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    return true;
  }

  // Other programs may have icons in the tray too: ours is the one whose tip,
  // once the pointer has moved over it, has our window's title in it.
  HWND HoverOurIcon(const std::string& titleStart, std::string* tip) {
    for (int attempt = 0; attempt < 20; ++attempt) {
      for (HWND icon : driver::TrayIconWindows()) {
        RECT r = driver::Rect(icon);
        driver::MoveMouse((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        Sleep(30);
        driver::MoveMouse((r.left + r.right) / 2 + 1, (r.top + r.bottom) / 2);
        auto ours = [&] {
          *tip = driver::TrayIconTip(icon);
          return tip->find(" :: " + titleStart) != std::string::npos;
        };
        if (driver::WaitFor(ours, 300)) {
          return icon;
        }
      }
      Sleep(50);
    }
    return nullptr;
  }
};

}  // namespace

TEST_F(TrayIcon, WithTheOptionOffMinimisingKeepsTheTaskbarButton) {
  StartWith("[Display]\r\nMinimizeToTray=0\r\n");
  Minimise();
  ASSERT_TRUE(driver::WaitFor([&] { return IsIconic(tolva.main) != 0; }));
  driver::Settle(tolva.main);
  EXPECT_TRUE(IsWindowVisible(tolva.main)) << "an ordinary minimised window";
}

TEST_F(TrayIcon, MinimisingHidesTheWindowAndAClickOnTheIconBringsItBack) {
  StartWith("[Display]\r\nMinimizeToTray=1\r\n");
  const std::string title = "Tray click " + std::to_string(GetCurrentProcessId());
  SetWindowTextA(tolva.main, title.c_str());
  RECT before = driver::Rect(tolva.main);
  Minimise();
  ASSERT_TRUE(driver::WaitFor([&] { return Hidden(); }));
  ASSERT_NE(driver::TrayWindow(5000), nullptr) << "Wine shows its tray window for the new icon";

  std::string tip;
  HWND icon = HoverOurIcon(title, &tip);
  ASSERT_NE(icon, nullptr) << "no icon with our tip";
  size_t separator = tip.rfind(" :: " + title);
  ASSERT_NE(separator, std::string::npos) << tip;
  EXPECT_EQ(separator + 4 + title.size(), tip.size()) << tip;
  EXPECT_LE(separator, 31u) << "the time text: " << tip;

  RECT r = driver::Rect(icon);
  driver::ClickAt((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  ASSERT_TRUE(driver::WaitFor([&] { return IsWindowVisible(tolva.main) && !IsIconic(tolva.main); }))
      << "the selection restores the window";
  EXPECT_TRUE(driver::WaitFor([&] { return !IsWindow(icon); })) << "and removes the icon";
  RECT after = driver::Rect(tolva.main);
  EXPECT_TRUE(EqualRect(&before, &after)) << "at its place and size";
  EXPECT_TRUE(driver::WaitFor([&] { return GetForegroundWindow() == tolva.main; })) << "and active";
}

// Whether `upper` lies above `lower` in the z-order.
bool Above(HWND upper, HWND lower) {
  for (HWND w = GetWindow(lower, GW_HWNDPREV); w != nullptr; w = GetWindow(w, GW_HWNDPREV)) {
    if (w == upper) {
      return true;
    }
  }
  return false;
}

TEST_F(TrayIcon, AClickOnTheIconBringsTheWindowInFrontOfTheFocusedProgram) {
  POINT icon;
  ASSERT_TRUE(InTray("Tray front ", &icon)) << "no icon with our tip";
  // The program the user works in, over the place of the hidden window.
  RECT place = driver::Rect(tolva.main);
  HWND focused = CreateWindowExA(0, "STATIC", "the focused program", WS_POPUP | WS_BORDER | WS_VISIBLE,
                                 place.left - 20, place.top - 20, place.right - place.left + 40,
                                 place.bottom - place.top + 40, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  SetForegroundWindow(focused);
  driver::PumpUntil([&] { return GetForegroundWindow() == focused; }, 2000);
  driver::ClickAt(icon.x, icon.y);
  ASSERT_TRUE(driver::WaitFor([&] { return IsWindowVisible(tolva.main) && !IsIconic(tolva.main); }));
  EXPECT_TRUE(driver::PumpUntil([&] { return Above(tolva.main, focused); }, 3000)) << "the window came back behind";
  EXPECT_TRUE(driver::PumpUntil([&] { return GetForegroundWindow() == tolva.main; }, 3000));
  DestroyWindow(focused);
}

TEST_F(TrayIcon, EscapeClosesTheIconsMenu) {
  POINT icon;
  ASSERT_TRUE(InTray("Tray menu ", &icon)) << "no icon with our tip";
  driver::ClickAt(icon.x, icon.y, true);
  HWND menu = driver::FindWindowOf("#32768", tolva.process.dwProcessId, 5000);
  ASSERT_NE(menu, nullptr) << "the icon's menu did not open";
  // Under Wine the keys typed at the open menu go to the program whose tray
  // window was clicked, as here to a window of this test.
  HWND elsewhere = CreateWindowExA(0, "STATIC", "the tray's program", WS_POPUP | WS_VISIBLE, 600, 600, 100, 50,
                                   nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  SetForegroundWindow(elsewhere);
  driver::PumpUntil([&] { return GetForegroundWindow() == elsewhere; }, 2000);
  driver::SendKeys({{VK_ESCAPE, false}, {VK_ESCAPE, true}});
  EXPECT_TRUE(driver::PumpUntil([&] { return !IsWindowVisible(menu); }, 3000)) << "Escape left the menu open";
  DestroyWindow(elsewhere);
}

TEST_F(TrayIcon, ALongTitleIsCutToTheTipsRoom) {
  StartWith("[Display]\r\nMinimizeToTray=1\r\n");
  std::string title = "Long " + std::to_string(GetCurrentProcessId()) + " ";
  while (title.size() < 200) {
    title += static_cast<char>('a' + title.size() % 26);
  }
  SetWindowTextA(tolva.main, title.c_str());
  Minimise();
  ASSERT_TRUE(driver::WaitFor([&] { return Hidden(); }));
  // Only the start of the title fits; find the icon by that.
  std::string tip;
  HWND icon = HoverOurIcon(title.substr(0, 12), &tip);
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(tip.size(), 127u) << tip;
  size_t start = tip.find(" :: ") + 4;
  EXPECT_EQ(tip.substr(start), title.substr(0, 127 - start));
}

TEST_F(TrayIcon, TheCommandTurnsTheOptionOnAndTheExitSavesIt) {
  StartWith("[Display]\r\nMinimizeToTray=0\r\n");
  driver::Command(tolva.main, CMD_MINIMIZE_TO_TRAY);
  Minimise();
  EXPECT_TRUE(driver::WaitFor([&] { return Hidden(); }));
  PostMessageA(tolva.main, WM_CLOSE, 0, 0);
  ASSERT_TRUE(driver::WaitForExit(&tolva));
  EXPECT_EQ(driver::ReadIni(Ini())["Display"]["MinimizeToTray"], "1");
}

TEST_F(TrayIcon, CompactAndFullScreenFromTheTrayBringTheWindowBackFirst) {
  struct Case {
    int command;
    bool zoomed;
  } cases[] = {{CMD_COMPACT, false}, {CMD_FULL_SCREEN, true}};
  for (const Case& c : cases) {
    StartWith("[Display]\r\nMinimizeToTray=1\r\n");
    size_t iconsBefore = driver::TrayIconWindows().size();
    Minimise();
    ASSERT_TRUE(driver::WaitFor([&] { return Hidden(); })) << c.command;
    ASSERT_TRUE(driver::WaitFor([&] { return driver::TrayIconWindows().size() == iconsBefore + 1; })) << c.command;
    driver::Command(tolva.main, c.command);
    ASSERT_TRUE(driver::WaitFor([&] { return IsWindowVisible(tolva.main) && !IsIconic(tolva.main); })) << c.command;
    EXPECT_TRUE(driver::WaitFor([&] { return (GetWindowLongPtrA(tolva.main, GWL_STYLE) & WS_CAPTION) == 0; }))
        << c.command << ": compact";
    EXPECT_TRUE(driver::WaitFor([&] { return (IsZoomed(tolva.main) != 0) == c.zoomed; })) << c.command;
    EXPECT_TRUE(driver::WaitFor([&] { return driver::TrayIconWindows().size() == iconsBefore; }))
        << c.command << ": the icon is gone";
    driver::Kill(&tolva);
  }
}
