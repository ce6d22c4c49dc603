// Fitting the About box to its page, in pixels of the box's client area.
#include "help/about_layout.h"

#include <gtest/gtest.h>

namespace {

// A box as 96 dpi gives it: 108 units = 175 px, 116 units = 188 px, a 4 px
// bottom frame, the caption above the client area, on a work area 1000 px
// tall whose top lies 300 px above the client area.
AboutFitInput Box() {
  AboutFitInput in{};
  in.lineA = 175;
  in.lineB = 188;
  in.frame = 4;
  in.boxTop = -23;
  in.workTop = -300;
  in.workBottom = 700;
  in.browserTop = 188;
  in.browserBottom = 188;
  return in;
}

AboutFitInput WithPage(AboutFitInput in, int browserBottom, int scroll, int client) {
  in.hasPage = true;
  in.browserBottom = browserBottom;
  in.scrollHeight = scroll;
  in.clientHeight = client;
  return in;
}

}  // namespace

TEST(FitAboutBox, ExtraIsTheFrameAndTheMarginUnderTheBrowser) {
  EXPECT_EQ(AboutExtra(Box()), 4 + 188 - 175);
}

TEST(FitAboutBox, AShortPageEndsTheBoxJustBelowIt) {
  // A page of 120 px in a browser of 0 px: the browser grows to 120 px.
  AboutFit fit = FitAboutBox(WithPage(Box(), 188, 120, 0));
  EXPECT_EQ(fit.browserBottom, 188 + 120);
  EXPECT_EQ(fit.boxBottom, 188 + 120 + AboutExtra(Box()));
  EXPECT_EQ(fit.boxShift, 0);
  EXPECT_FALSE(fit.pageScrolls);
  // The next tick sees the page filling the browser and keeps it.
  AboutFit again = FitAboutBox(WithPage(Box(), 308, 120, 120));
  EXPECT_EQ(again.browserBottom, 308);
  EXPECT_FALSE(again.pageScrolls);
}

TEST(FitAboutBox, ATallPageStopsAtAbout224UnitsAndScrolls) {
  AboutFit fit = FitAboutBox(WithPage(Box(), 188, 900, 0));
  EXPECT_EQ(fit.browserBottom, 188 + 175 + 188);  // T + A + B
  EXPECT_TRUE(fit.pageScrolls);
}

TEST(FitAboutBox, WithoutAPageTheBrowserTakesAllTheRoomItMay) {
  AboutFit fit = FitAboutBox(Box());
  EXPECT_EQ(fit.browserBottom, 188 + 175 + 188);
  EXPECT_FALSE(fit.pageScrolls);  // no page to style
}

TEST(FitAboutBox, AWorkAreaEndingAboveTheLimitEndsTheBoxThere) {
  AboutFitInput in = Box();
  in.workBottom = 450;  // room for 450 - 17 - 188 = 245 px of page
  AboutFit fit = FitAboutBox(WithPage(in, 188, 900, 0));
  EXPECT_EQ(fit.browserBottom, 450 - AboutExtra(in));
  EXPECT_EQ(fit.boxBottom, 450);
  EXPECT_EQ(fit.boxShift, 0);
  EXPECT_TRUE(fit.pageScrolls);
}

TEST(FitAboutBox, APageThatFitsTheWorkAreaButNotTheLimitScrolls) {
  AboutFitInput in = Box();
  in.workBottom = 450;
  // 230 px of page fits the 245 px left by the work area: no scroll bar.
  EXPECT_FALSE(FitAboutBox(WithPage(in, 188, 230, 0)).pageScrolls);
  // 250 px does not.
  EXPECT_TRUE(FitAboutBox(WithPage(in, 188, 250, 0)).pageScrolls);
}

TEST(FitAboutBox, NoRoomAtAllKeepsTheBrowserAtZeroAndTheBoxOnTheWorkArea) {
  struct Case {
    int workBottom;
    int expectedShift;
  } cases[] = {
      {190, 188 + 17 - 190},  // the box moves up by what sticks out
      {100, 188 + 17 - 100},
      {-50, 188 + 17 + 50},  // the work area ends above the client area
  };
  for (const Case& c : cases) {
    AboutFitInput in = Box();
    in.workBottom = c.workBottom;
    AboutFit fit = FitAboutBox(WithPage(in, 188, 900, 0));
    EXPECT_EQ(fit.browserBottom, 188) << c.workBottom;  // height 0, never negative
    EXPECT_EQ(fit.boxShift, c.expectedShift) << c.workBottom;
    EXPECT_EQ(fit.boxBottom, c.workBottom) << c.workBottom;
  }
}

TEST(FitAboutBox, TheBoxNeverMovesAboveTheWorkArea) {
  AboutFitInput in = Box();
  in.workTop = -40;  // only 17 px above the box's top edge
  in.workBottom = 100;
  AboutFit fit = FitAboutBox(WithPage(in, 188, 900, 0));
  EXPECT_EQ(fit.browserBottom, 188);
  EXPECT_EQ(fit.boxShift, 17);
  EXPECT_EQ(fit.boxBottom, 188 + 17 - 17);
}
