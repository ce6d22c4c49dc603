// The opacity of a transparency, the slider's rules with OK and Cancel, and
// the per-pixel alpha of the digits-only picture.
#include "display/opacity.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(Opacity, IsTheTruncatedShareOf255) {
  struct Case {
    uint32_t transparency;
    int opacity;
  } cases[] = {
      {0, 255}, {1, 252}, {35, 165}, {50, 127}, {90, 25}, {91, 22}, {99, 2}, {100, 0}, {101, 0}, {4000000000u, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(OpacityFromTransparency(c.transparency), c.opacity) << c.transparency << "%";
  }
}

namespace {

// One input to the dialog: a slider step (position, end of scroll), OK or
// Cancel. The dialog applies what the rules ask and moves the thumb back.
struct Step {
  char kind;  // 's' slider step, 'e' end of scroll, 'o' OK, 'c' Cancel
  uint32_t position;
};

struct DialogRun {
  std::vector<uint32_t> applied;  // every value put into effect, in order
  std::vector<uint32_t> thumb;    // every position the thumb was put back to
};

DialogRun Play(TransparencyState* state, const std::vector<Step>& steps) {
  DialogRun run;
  for (const Step& step : steps) {
    if (step.kind == 'o') {
      AcceptTransparency(state);
      continue;
    }
    if (step.kind == 'c') {
      CancelTransparency(state);
      run.applied.push_back(state->transparency);
      continue;
    }
    SliderOutcome outcome = OnSliderScroll(state, step.position, step.kind == 'e');
    if (outcome.moveThumb) {
      run.thumb.push_back(state->transparency);
    }
    if (outcome.apply) {
      run.applied.push_back(state->transparency);
    }
  }
  return run;
}

}  // namespace

TEST(TransparencySlider, AppliesWhileMovingAndSettlesAtNinetyAtMost) {
  struct Case {
    std::string name;
    TransparencyState start;
    std::vector<Step> steps;
    uint32_t transparency, saved;
    std::vector<uint32_t> applied, thumb;
  } cases[] = {
      {"drag to the right end applies 100, release falls back to 90",
       {0, 0, false}, {{'s', 40}, {'s', 100}, {'e', 100}}, 90, 0, {40, 100, 90}, {90}},
      {"release within the range applies nothing more",
       {0, 0, false}, {{'s', 35}, {'e', 35}}, 35, 0, {35}, {}},
      {"release exactly at 90 stays", {0, 0, false}, {{'s', 90}, {'e', 90}}, 90, 0, {90}, {}},
      {"right arrow at 90 applies 91, then 90", {90, 90, false}, {{'s', 91}, {'e', 91}}, 90, 90, {91, 90}, {90}},
      {"a position past the end counts as 100", {0, 0, false}, {{'s', 250}}, 100, 0, {100}, {}},
      {"Cancel restores 0 the first time", {0, 0, false}, {{'s', 60}, {'e', 60}, {'c', 0}}, 0, 0, {60, 0}, {}},
      {"Cancel restores the value of the last OK",
       {0, 0, false}, {{'s', 30}, {'e', 30}, {'o', 0}, {'s', 70}, {'e', 70}, {'c', 0}}, 30, 30, {30, 70, 30}, {}},
      {"OK keeps the fallen-back value", {0, 0, false}, {{'s', 100}, {'e', 100}, {'o', 0}}, 90, 90, {100, 90}, {90}},
  };
  for (Case& c : cases) {
    TransparencyState state = c.start;
    DialogRun run = Play(&state, c.steps);
    EXPECT_EQ(state.transparency, c.transparency) << c.name;
    EXPECT_EQ(state.savedTransparency, c.saved) << c.name;
    EXPECT_EQ(run.applied, c.applied) << c.name;
    EXPECT_EQ(run.thumb, c.thumb) << c.name;
  }
}

TEST(DigitsOnlyPicture, TheMasksRedCoverageBecomesTheAlpha) {
  // Away from the digits, a solid pixel, an anti-aliased edge pixel of dark
  // blue digits, and black digits (visible through the mask alone). The
  // mask's own alpha byte and green and blue never reach the result.
  uint32_t colour[] = {0x00000000u, 0x000000FFu, 0x00000040u, 0x00000000u};
  const uint32_t mask[] = {0xFF000000u, 0x00FF0000u, 0x0040FFFFu, 0x00FF1234u};
  MergeCoverageIntoAlpha(colour, mask, 4);
  EXPECT_EQ(colour[0], 0x00000000u);
  EXPECT_EQ(colour[1], 0xFF0000FFu);
  EXPECT_EQ(colour[2], 0x40000040u);
  EXPECT_EQ(colour[3], 0xFF000000u);
}
