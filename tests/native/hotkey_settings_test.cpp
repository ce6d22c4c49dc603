// Section "Hotkeys" as text.
#include "hotkeys/hotkey_settings.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(ParseHotkeySetting, NumbersOrUnbound) {
  struct Case {
    const char* text;
    HotkeyEntry expected;
  } cases[] = {
      {"6 120 0", {6, 120, 0}},           // Ctrl+Alt+F9
      {"1 121 3", {1, 121, 3}},           // Shift+F10 and the right button
      {"0 0 0", {0, 0, 0}},
      {"0 0 5", {0, 0, 5}},               // X2 alone
      {"14 45 0", {14, 45, 0}},           // the extended-key bit is kept
      {"65535 254 0", {65535, 254, 0}},
      {"  6  120\t0  ", {6, 120, 0}},     // blanks around and between
      {"", {0, 0, 0}},                    // empty: nothing changes
      {"6 120 0 1", {0, 0, 0}},
      {"6 120 x", {0, 0, 0}},
      {"6 120 0x", {0, 0, 0}},
      {"6,120,0", {0, 0, 0}},
      {"-1 120 0", {0, 0, 0}},
      {"+6 120 0", {0, 0, 0}},
      {"65536 120 0", {0, 0, 0}},         // not 16 bits
      {"6 99999999999 0", {0, 0, 0}},
      {"0 255 0", {0, 0, 0}},             // no such key
      {"6 300 0", {0, 0, 0}},
      {"6 300 3", {0, 0, 3}},             // the button stays, the key's modifiers go with it
      {"0 0 6", {0, 0, 0}},               // no such button
      {"0 0 65535", {0, 0, 0}},
      {"6 120 7", {6, 120, 0}},           // Ctrl+Alt+F9 stays
      {"6 300 9", {0, 0, 0}},             // neither exists
      {"abc", {0, 0, 0}},
  };
  for (const Case& c : cases) {
    HotkeyEntry e = ParseHotkeySetting(c.text, HotkeyEntry{0, 0, 0});
    EXPECT_EQ(e.modifiers, c.expected.modifiers) << '"' << c.text << '"';
    EXPECT_EQ(e.virtualKey, c.expected.virtualKey) << '"' << c.text << '"';
    EXPECT_EQ(e.mouseButton, c.expected.mouseButton) << '"' << c.text << '"';
  }
}

// A text of fewer numbers sets the fields it has and keeps the others, as
// the help file's two-number values expect; a junk text still unbinds.
TEST(ParseHotkeySetting, AFieldTheTextLacksKeepsItsValue) {
  const HotkeyEntry previous{6, 121, 3};
  struct Case {
    const char* text;
    HotkeyEntry expected;
  } cases[] = {
      {"0 120", {0, 120, 3}},       // F9, no modifiers; the button stays
      {"6 120 ", {6, 120, 3}},
      {"1", {1, 121, 3}},
      {"  ", {6, 121, 3}},
      {"", {6, 121, 3}},
      {"0 0", {0, 0, 3}},           // what an absent key reads
      {"0 120 0", {0, 120, 0}},
      {"0 120 x", {0, 0, 0}},
      {"0 999", {0, 0, 3}},         // no such key; the button stays
      {"0,120", {0, 0, 0}},
  };
  for (const Case& c : cases) {
    HotkeyEntry e = ParseHotkeySetting(c.text, previous);
    EXPECT_EQ(e.modifiers, c.expected.modifiers) << '"' << c.text << '"';
    EXPECT_EQ(e.virtualKey, c.expected.virtualKey) << '"' << c.text << '"';
    EXPECT_EQ(e.mouseButton, c.expected.mouseButton) << '"' << c.text << '"';
  }
  // From a fresh table, as at start-up: "0 120" is F9 alone.
  HotkeyEntry fresh = ParseHotkeySetting("0 120", HotkeyEntry{0, 0, 0});
  EXPECT_EQ(fresh.modifiers, 0);
  EXPECT_EQ(fresh.virtualKey, 120);
  EXPECT_EQ(fresh.mouseButton, 0);
}

TEST(FormatHotkeySetting, ThreeNumbersSeparatedByOneBlank) {
  struct Case {
    HotkeyEntry entry;
    const char* text;
  } cases[] = {
      {{0, 0, 0}, "0 0 0"},
      {{6, 120, 0}, "6 120 0"},
      {{65535, 65535, 65535}, "65535 65535 65535"},  // the longest text fits
  };
  for (const Case& c : cases) {
    char text[kHotkeySettingSize];
    std::memset(text, 'x', sizeof text);
    FormatHotkeySetting(c.entry, text);
    EXPECT_STREQ(text, c.text);
  }
  HotkeyEntry bound{2, 120, 3};
  char text[kHotkeySettingSize];
  FormatHotkeySetting(bound, text);
  HotkeyEntry back = ParseHotkeySetting(text, HotkeyEntry{7, 7, 4});
  EXPECT_EQ(back.modifiers, 2);
  EXPECT_EQ(back.virtualKey, 120);
  EXPECT_EQ(back.mouseButton, 3);
}
