// The portable rules of the digits display: replacing the shown text, the
// width search of the digit font and the text-width rule, on plain numbers.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "display/colour_values.h"
#include "display/display_text.h"

namespace {

TEST(DisplayText, ReplacingReportsWhetherAndWhereTheTextChanged) {
  struct Case {
    const char* before;
    const char* candidate;
    int result;
    const char* after;
  };
  const std::string longText(40, '8');
  const Case cases[] = {
      {"00:00:01.25", "00:00:01.25", -1, "00:00:01.25"},
      {"00:00:01.25", "00:00:01.26", 10, "00:00:01.26"},
      {"00:00:01.25", "00:00:02.00", 7, "00:00:02.00"},
      {"9:59.99", "10:00.00", 0, "10:00.00"},
      {"10:00.00", "10:00", 5, "10:00"},
      {"10:00", "10:00.00", 5, "10:00.00"},
      {"", "", -1, ""},
      {"0", "", 0, ""},
      // Cut to 31 characters, so a long text equal in those is no change.
      {"", longText.c_str(), 0, "8888888888888888888888888888888"},
      {"8888888888888888888888888888888", longText.c_str(), -1, "8888888888888888888888888888888"},
  };
  for (const Case& c : cases) {
    std::strcpy(displayText, c.before);
    EXPECT_EQ(ReplaceDisplayText(c.candidate), c.result) << c.before << " -> " << c.candidate;
    EXPECT_STREQ(displayText, c.after);
  }
}

TEST(DisplayText, TheFitScalesTheProbeWidthAndNeverDividesByZero) {
  struct Case {
    int drawingWidth;
    int measuredWidth;
    int charWidth;
  };
  const Case cases[] = {
      {608, 0, 1216},   // empty text: twice the drawing width
      {608, 924, 52},   // 168 * 608 / (1848 + 84)
      {608, 262, 168},  // a text that already nearly fills: 84 * 608 / 304
      {100, 50000, 0},  // far too wide for the area
      {0, 300, 0},
      {-2, 10, -3},     // truncating towards zero, as signed division does
      {608, -5, 1216},  // a measure below zero counts as 0: the divisor stays 84
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FittedCharWidth(c.drawingWidth, c.measuredWidth), c.charWidth)
        << c.drawingWidth << " wide, text " << c.measuredWidth;
  }
}

TEST(DisplayText, AChangedTextWidthRefitsOnlyAMaximisedWindow) {
  EXPECT_EQ(DecideTextWidth(500, 500, false), TextWidthKeep);
  EXPECT_EQ(DecideTextWidth(500, 500, true), TextWidthKeep);
  EXPECT_EQ(DecideTextWidth(455, 500, true), TextWidthRefit);
  EXPECT_EQ(DecideTextWidth(455, 500, false), TextWidthResizeWindow);
  EXPECT_EQ(DecideTextWidth(545, 500, false), TextWidthResizeWindow);
}

TEST(ColourValues, ColoursAreReadAsThreeNumbersModulo256) {
  struct Case {
    const char* text;
    bool own;
    uint32_t colour;
  };
  const Case cases[] = {
      {"default", false, 0},
      {"0 0 128", true, 0x800000},
      {"255 128 1", true, 0x0180FF},
      {"300 0 0", true, 44},
      {"  1   2   3  ", true, 0x030201},
      {"-1 0 0", true, 255},  // "%u" takes a sign and converts it unsigned
      {"99999999999999999999 0 0", true, 255},
      // Missing or unreadable components are 0, and so is everything after
      // the first one that cannot be read.
      {"12", true, 12},
      {"12 34", true, 0x220C},
      {"12 x 40", true, 12},
      {"x 12 40", true, 0},
      {"", true, 0},
      {"Default", true, 0},
      {"DEFAULT", true, 0},
      {"default ", true, 0},
      {"blue", true, 0},
  };
  for (const Case& c : cases) {
    uint32_t colour = 0xDEADBEEF;
    EXPECT_EQ(ParseColourSetting(c.text, &colour), c.own) << '"' << c.text << '"';
    EXPECT_EQ(colour, c.own ? c.colour : 0xDEADBEEF) << '"' << c.text << '"';
  }
}

TEST(ColourValues, AColourIsWrittenAsTheTextItIsReadFrom) {
  const struct {
    bool own;
    uint32_t colour;
    const char* text;
  } cases[] = {
      {false, 0x123456, "default"},
      {true, 0x800000, "0 0 128"},
      {true, 0xFFFFFF, "255 255 255"},
      {true, 0x0180FF, "255 128 1"},
  };
  for (const auto& c : cases) {
    char text[kColourSettingTextSize];
    FormatColourSetting(c.own, c.colour, text);
    EXPECT_STREQ(text, c.text);
  }
}

}  // namespace
