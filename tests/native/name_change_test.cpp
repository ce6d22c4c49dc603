// When a change of the shown text is announced to accessibility tools.
#include "display/name_change.h"

#include <gtest/gtest.h>

TEST(PaceNameChange, RunningChangesAtMostOnceASecondOthersAtOnce) {
  struct Step {
    const char* text;
    uint64_t now;
    bool paced;
    bool announced;
    uint32_t laterMs;
  } steps[] = {
      {"0:00.00", 5000, false, true, 0},   // the first is always heard
      {"0:00.00", 5001, false, false, 0},  // the same text: its name did not change
      {"0:00.01", 5010, true, false, 990}, // running, 10 ms after the last: at its second
      {"0:00.99", 5999, true, false, 1},   // 999 ms
      {"0:01.00", 6000, true, true, 0},    // a second
      {"0:01.01", 6010, true, false, 990},
      {"0:01.07", 6070, false, true, 0},   // a stop is heard at once
      {"0:00.00", 6080, false, true, 0},   // and a reset
      {"0:00.00", 9000, true, false, 0},   // the same text again, however late
  };
  NameChangePacer pacer{};
  for (const Step& s : steps) {
    NameChangeStep step = PaceNameChange(&pacer, s.text, s.now, s.paced);
    EXPECT_EQ(step.announce, s.announced) << s.text << " at " << s.now;
    EXPECT_EQ(step.laterMs, s.laterMs) << s.text << " at " << s.now;
  }
}

TEST(PaceNameChange, ATextOfWholeSecondsIsHeardAtEachChangeOthersStillWaitTheSecond) {
  struct Step {
    const char* text;
    uint64_t now;
    bool announced;
    uint32_t laterMs;
  } steps[] = {
      {"0:00", 1000, true, 0},    // the first is always heard
      {"0:01", 1997, true, 0},    // its wake came 3 ms early: heard at once
      {"0:02", 3000, true, 0},
      {"0:03", 3950, true, 0},    // 50 ms early still counts as its second
      {"0:04", 4899, false, 51},  // 51 ms early is too early: held back
      {"0:05", 4920, false, 30},  // and what follows waits for the whole second
      {"0:06", 4949, false, 1},
      {"0:07", 4950, true, 0},
      {"0:08", 4951, false, 999},
      {"0:09", 5930, false, 20},  // after one held back, early is not enough
  };
  NameChangePacer pacer{};
  for (const Step& s : steps) {
    NameChangeStep step = PaceNameChange(&pacer, s.text, s.now, s.now != 1000);
    EXPECT_EQ(step.announce, s.announced) << s.text << " at " << s.now;
    EXPECT_EQ(step.laterMs, s.laterMs) << s.text << " at " << s.now;
  }
}

TEST(PaceNameChange, KeepsTheLongestTextWhole) {
  NameChangePacer pacer{};
  const char longest[] = "1234567890123456789012345678901";  // 31 characters
  EXPECT_TRUE(PaceNameChange(&pacer, longest, 0, false).announce);
  EXPECT_STREQ(pacer.lastText, longest);
  EXPECT_FALSE(PaceNameChange(&pacer, longest, 1, false).announce);
}
