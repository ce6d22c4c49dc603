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

TEST(PaceNameChange, KeepsTheLongestTextWhole) {
  NameChangePacer pacer{};
  const char longest[] = "1234567890123456789012345678901";  // 31 characters
  EXPECT_TRUE(PaceNameChange(&pacer, longest, 0, false).announce);
  EXPECT_STREQ(pacer.lastText, longest);
  EXPECT_FALSE(PaceNameChange(&pacer, longest, 1, false).announce);
}
