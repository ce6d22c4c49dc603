// The window commands under openbox, with real X input: the caption's
// maximise button, Escape out of full-screen, a double click and a drag on
// the digits.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/support/driver.h"
#include "tests/support/window_manager_test.h"

namespace {

// The tests start the program from these saved rectangles, act on it with xdotool's pointer and
// keys, and poll the window with WaitFor, because the window manager applies changes in its own
// time. The two modes differ in place and size, 620 x 160 at 100,100 against 300 x 70 at 400,500.
// The text ends inside [WindowPos], so a line appended to it, such as Compact=1, belongs to that
// section.
const char kStartRects[] =
    "[WindowPos]\r\nXNormal=100\r\nYNormal=100\r\nWNormal=620\r\nHNormal=160\r\n"
    "XCompact=400\r\nYCompact=500\r\nWCompact=300\r\nHCompact=70\r\n";

std::string Point(POINT p) {
  char text[32];
  std::snprintf(text, sizeof text, "%ld %ld", p.x, p.y);
  return text;
}

struct WindowCommands : driver::WindowManagerTest {
  driver::InputLock input;

  // WS_CAPTION is two bits, so the whole mask is compared: a window with only a border does not
  // count as captioned.
  bool Captioned() const { return (GetWindowLongPtrA(tolva.main, GWL_STYLE) & WS_CAPTION) == WS_CAPTION; }
  // Being maximised is not enough: the caption must be gone and the rectangle must reach every
  // screen edge. Overhanging the edges is allowed.
  bool FullScreen() const {
    RECT r = driver::Rect(tolva.main);
    return IsZoomed(tolva.main) && !Captioned() && r.left <= 0 && r.top <= 0 &&
           r.right >= GetSystemMetrics(SM_CXSCREEN) && r.bottom >= GetSystemMetrics(SM_CYSCREEN);
  }
  // Settled in a mode: shown, not maximised, captioned or not.
  bool InMode(bool captioned) const {
    return IsWindowVisible(tolva.main) && !IsZoomed(tolva.main) && Captioned() == captioned;
  }
  bool At(const RECT& rect) const {
    RECT now = driver::Rect(tolva.main);
    return EqualRect(&rect, &now) != 0;
  }
  // Worked out afresh on each call, since the digits move with the window and its mode.
  POINT DigitsMiddle() const {
    RECT r = driver::Rect(driver::FindChild(tolva.main, "qolt_ib"));
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  // The key goes to whichever window has the X focus, so the focus is set first and --sync waits
  // for it.
  bool PressEscape() {
    char id[32];
    std::snprintf(id, sizeof id, "%lu", driver::XWindowOf(tolva.main));
    return driver::Xdotool(std::string("windowfocus --sync ") + id + " key Escape");
  }
};

TEST_F(WindowCommands, FullScreenFromTheMaximiseButtonOrTheCommandAndEscapeBackToTheWindowBefore) {
  const struct {
    const char* how;
    bool compact;  // the mode full-screen is entered from
  } cases[] = {{"the caption's maximise button", false}, {"the Full screen command", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    StartWith(std::string(kStartRects) + (c.compact ? "Compact=1\r\n" : ""));
    ASSERT_TRUE(driver::WaitFor([&] { return InMode(!c.compact); }));
    const RECT before = driver::Rect(tolva.main);
    // A compact window has no caption and so no maximise button to click; the command is sent
    // instead.
    if (c.compact) {
      driver::Command(tolva.main, CMD_FULL_SCREEN);
    } else {
      driver::WmFrame frame{};
      ASSERT_TRUE(driver::FrameOf(tolva.main, &frame));
      ASSERT_TRUE(driver::Xdotool("mousemove --sync " + Point(driver::MaximiseButton(frame)) + " click 1"));
    }
    EXPECT_TRUE(driver::WaitFor([&] { return FullScreen(); })) << "full-screen: compact, maximised, the whole screen";

    ASSERT_TRUE(PressEscape());
    EXPECT_TRUE(driver::WaitFor([&] { return InMode(!c.compact); })) << "back in the mode it came from";
    EXPECT_TRUE(driver::WaitFor([&] { return At(before); }))
        << "at its place and size";
    ASSERT_TRUE(driver::Close(&tolva));
    driver::Kill(&tolva);
  }
}

TEST_F(WindowCommands, ADoubleClickOnTheDigitsTogglesTheCompactMode) {
  StartWith(kStartRects);
  ASSERT_TRUE(driver::WaitFor([&] { return InMode(true); }));
  for (bool compactNext : {true, false}) {
    SCOPED_TRACE(compactNext ? "to compact" : "back to normal");
    driver::Settle(tolva.main);
    // The 80 ms between the clicks must stay within the double-click time, or they count as two
    // single clicks.
    ASSERT_TRUE(driver::Xdotool("mousemove --sync " + Point(DigitsMiddle()) + " click --repeat 2 --delay 80 1"));
    EXPECT_TRUE(driver::WaitFor([&] { return InMode(!compactNext); }));
  }
  ASSERT_TRUE(driver::Close(&tolva));
}

TEST_F(WindowCommands, APressAndMoveOnTheDigitsMovesTheWindowAndAClickLeavesItWhereItIs) {
  StartWith(kStartRects);
  ASSERT_TRUE(driver::WaitFor([&] { return InMode(true); }));
  const RECT before = driver::Rect(tolva.main);
  POINT from = DigitsMiddle();
  ASSERT_TRUE(driver::Xdotool("mousemove --sync " + Point(from) + " click 1"));
  driver::Settle(tolva.main);
  Sleep(GetDoubleClickTime() + 100);  // and the press below is no double click
  EXPECT_TRUE(At(before)) << "a click is no move";

  // A hand moves in steps: the window manager takes the pointer over once
  // the move has begun.
  ASSERT_TRUE(driver::Xdotool("mousedown 1"));
  // Ten steps of 10 and 8 pixels end 100 right and 80 below the start.
  for (int step = 1; step <= 10; ++step) {
    POINT at{from.x + 10 * step, from.y + 8 * step};
    ASSERT_TRUE(driver::Xdotool("mousemove --sync " + Point(at) + " sleep 0.05"));
  }
  ASSERT_TRUE(driver::Xdotool("mouseup 1"));
  EXPECT_TRUE(driver::WaitFor([&] {
    RECT r = driver::Rect(tolva.main);
    // The limits of 60 and 45 leave room for movement lost before the window manager takes over.
    // The width must stay equal, so a resize does not pass for a move.
    return r.left >= before.left + 60 && r.top >= before.top + 45 && r.right - r.left == before.right - before.left;
  })) << "moved with the pointer, by about its 100 x 80 pixels";
  EXPECT_TRUE(InMode(true));
  ASSERT_TRUE(driver::Close(&tolva));
}

}  // namespace
