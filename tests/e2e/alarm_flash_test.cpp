// The alarm's flashing in the real program, as the screen shows it: a click
// on the digits or Escape ends it and leaves the expired countdown as it is;
// a countdown that restarts flashes for one second only.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "tests/support/driver.h"
#include "tests/support/program_test.h"

namespace {

uint32_t Commonest(const driver::Pixels& p) {
  std::map<uint32_t, int> counts;
  for (uint32_t c : p.rgb) {
    ++counts[c];
  }
  return std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
}

struct AlarmFlash : driver::ProgramTest {
  driver::InputLock input;
  HWND digits = nullptr;
  uint32_t plain = 0;  // the digits' background when not inverted

  // Starts a countdown of the [Countdown] keys `countdown`; flashing is on
  // at every start.
  void StartCountdown(const std::string& countdown) {
    StartWith("[General]\r\nMode=1\r\n[WindowPos]\r\nXNormal=60\r\nYNormal=60\r\n[Countdown]\r\n" + countdown);
    digits = driver::FindChild(tolva.main, "qolt_ib");
    ASSERT_NE(digits, nullptr);
    driver::Settle(tolva.main);
    plain = Commonest(driver::CaptureClient(digits));
    driver::Command(tolva.main, CMD_START_STOP);
  }
  bool Inverted() const { return Commonest(driver::CaptureClient(digits)) != plain; }
  // The digits keep their plain colours for the whole of `ms`.
  bool StaysPlain(DWORD ms) const {
    return !driver::WaitFor([&] { return Inverted(); }, ms);
  }
  std::string Shown() const {
    char text[64] = "";
    SendMessageA(digits, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
    return text;
  }
  bool ResetEnabled() const {
    HWND toolbar = driver::FindChild(tolva.main, "ToolbarWindow32");
    return SendMessageA(toolbar, TB_ISBUTTONENABLED, CMD_RESET, 0) != 0;
  }
};

TEST_F(AlarmFlash, AClickOnTheDigitsOrEscapeEndsItAndLeavesTheExpiredCountdown) {
  const struct {
    const char* how;
    void (*dismiss)(HWND main, HWND digits);
  } cases[] = {
      {"a click on the digits",
       [](HWND, HWND digits) {
         RECT r = driver::Rect(digits);
         driver::ClickAt((r.left + r.right) / 2, (r.top + r.bottom) / 2);
       }},
      {"Escape",
       [](HWND main, HWND) {
         SetForegroundWindow(main);
         driver::WaitFor([&] { return GetForegroundWindow() == main; }, 1000);
         driver::PressKey(VK_ESCAPE);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    StartCountdown("StartTime=300\r\n");
    ASSERT_TRUE(driver::WaitFor([&] { return Inverted(); }, 4000)) << "the expiry flashes";
    const std::string zero = Shown();
    c.dismiss(tolva.main, digits);
    EXPECT_TRUE(driver::WaitFor([&] { return !Inverted(); }, 1500)) << "plain again";
    EXPECT_TRUE(StaysPlain(2500)) << "and the flashing has ended";
    EXPECT_EQ(Shown(), zero) << "the countdown stays at its end";
    EXPECT_TRUE(ResetEnabled()) << "expired, waiting for Reset";
    EXPECT_TRUE(IsWindow(tolva.main));
    ASSERT_TRUE(driver::Close(&tolva));
    driver::Kill(&tolva);
  }
}

TEST_F(AlarmFlash, ACountdownThatRestartsFlashesForOneSecond) {
  StartCountdown("StartTime=4000\r\nRestart=1\r\n");
  ASSERT_TRUE(driver::WaitFor([&] { return Inverted(); }, 6000)) << "the expiry flashes";
  const DWORD inverted = GetTickCount();
  ASSERT_TRUE(driver::WaitFor([&] { return !Inverted(); }, 2000));
  EXPECT_LE(GetTickCount() - inverted, 1500u) << "for about a second";
  const std::string early = Shown();
  EXPECT_TRUE(StaysPlain(2000)) << "the restarted countdown shows plainly";
  EXPECT_NE(Shown(), early) << "and runs";
  ASSERT_TRUE(driver::Close(&tolva));
}

}  // namespace
