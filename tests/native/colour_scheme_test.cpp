// The colours of the program's own texts under the system's colour schemes:
// a table of schemes and places, and what each place is drawn in.
#include <gtest/gtest.h>

#include "base/colour_scheme.h"

namespace {

constexpr uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b) {
  return r | (g << 8) | (b << 16);
}

constexpr uint32_t kBlack = Rgb(0, 0, 0);
constexpr uint32_t kWhite = Rgb(255, 255, 255);
constexpr uint32_t kYellow = Rgb(255, 255, 0);
constexpr uint32_t kLightRed = Rgb(255, 200, 200);
constexpr uint32_t kBlue = Rgb(0, 0, 255);
constexpr uint32_t kNavy = Rgb(0, 0, 128);

//                              contrast, window, window text, face, face text, highlight, its text, hot light, grey
const ColourScheme kClassic = {false, kWhite, kBlack, Rgb(192, 192, 192), kBlack, Rgb(0, 0, 128), kWhite,
                               Rgb(0, 0, 255), Rgb(128, 128, 128)};
const ColourScheme kHighContrastBlack = {true, kBlack, kWhite, kBlack, kWhite, Rgb(26, 235, 255), kBlack,
                                         Rgb(255, 255, 0), Rgb(63, 242, 63)};
const ColourScheme kHighContrastWhite = {true, kWhite, kBlack, kWhite, kBlack, Rgb(55, 0, 110), kWhite,
                                         Rgb(0, 0, 159), Rgb(96, 0, 0)};
// Dark colours without the system's high-contrast flag; its hot light and
// grey are as dark as its face.
const ColourScheme kDarkUnflagged = {false, Rgb(32, 32, 32), kWhite, Rgb(32, 32, 32), kWhite, Rgb(0, 120, 215),
                                     kWhite, Rgb(0, 0, 160), Rgb(40, 40, 40)};

struct Case {
  const char* name;
  const ColourScheme* scheme;
  SchemeText kind;
  TextColours expected;
};

const Case kCases[] = {
    {"classic live row", &kClassic, SchemeText::LiveRow, {kBlack, kYellow, true}},
    {"classic stopped row", &kClassic, SchemeText::StoppedRow, {kBlack, kLightRed, true}},
    {"classic link", &kClassic, SchemeText::Link, {kBlue, Rgb(192, 192, 192), true}},
    {"classic second text", &kClassic, SchemeText::SecondText, {kNavy, Rgb(192, 192, 192), true}},
    {"classic disabled", &kClassic, SchemeText::DisabledText, {Rgb(128, 128, 128), Rgb(192, 192, 192), true}},

    {"black live row", &kHighContrastBlack, SchemeText::LiveRow, {kBlack, Rgb(26, 235, 255), false}},
    {"black stopped row", &kHighContrastBlack, SchemeText::StoppedRow, {kWhite, kBlack, false}},
    {"black link", &kHighContrastBlack, SchemeText::Link, {Rgb(255, 255, 0), kBlack, false}},
    {"black second text", &kHighContrastBlack, SchemeText::SecondText, {kWhite, kBlack, false}},
    {"black disabled", &kHighContrastBlack, SchemeText::DisabledText, {Rgb(63, 242, 63), kBlack, false}},

    // The flag alone replaces colours that would still read.
    {"white live row", &kHighContrastWhite, SchemeText::LiveRow, {kWhite, Rgb(55, 0, 110), false}},
    {"white stopped row", &kHighContrastWhite, SchemeText::StoppedRow, {kBlack, kWhite, false}},
    {"white link", &kHighContrastWhite, SchemeText::Link, {Rgb(0, 0, 159), kWhite, false}},
    {"white second text", &kHighContrastWhite, SchemeText::SecondText, {kBlack, kWhite, false}},
    {"white disabled", &kHighContrastWhite, SchemeText::DisabledText, {Rgb(96, 0, 0), kWhite, false}},

    // Unflagged colours that make the fixed ones unreadable: the scheme's,
    // and where its own selection, link and grey do not read either (white
    // on this blue gives 4.499), its text colour and a grey halfway between
    // face and text.
    {"dark live row", &kDarkUnflagged, SchemeText::LiveRow, {kWhite, Rgb(32, 32, 32), false}},
    {"dark stopped row", &kDarkUnflagged, SchemeText::StoppedRow, {kWhite, Rgb(32, 32, 32), false}},
    {"dark link", &kDarkUnflagged, SchemeText::Link, {kWhite, Rgb(32, 32, 32), false}},
    {"dark second text", &kDarkUnflagged, SchemeText::SecondText, {kWhite, Rgb(32, 32, 32), false}},
    {"dark disabled", &kDarkUnflagged, SchemeText::DisabledText, {Rgb(143, 143, 143), Rgb(32, 32, 32), false}},
};

TEST(ColourScheme, EachPlaceTakesItsColoursFromTheScheme) {
  for (const Case& c : kCases) {
    TextColours got = SchemeTextColours(c.kind, *c.scheme);
    EXPECT_EQ(got.text, c.expected.text) << c.name;
    EXPECT_EQ(got.background, c.expected.background) << c.name;
    EXPECT_EQ(got.own, c.expected.own) << c.name;
  }
}

// Whatever the scheme, a replaced colour pair reads.
TEST(ColourScheme, ReplacedColoursAreReadable) {
  for (const Case& c : kCases) {
    TextColours got = SchemeTextColours(c.kind, *c.scheme);
    if (!got.own && c.kind != SchemeText::DisabledText) {
      EXPECT_GE(ContrastRatio(got.text, got.background), kReadableContrast) << c.name;
    }
  }
}

TEST(ColourScheme, ContrastRunsFromOneToTwentyOne) {
  EXPECT_DOUBLE_EQ(ContrastRatio(kWhite, kWhite), 1.0);
  EXPECT_NEAR(ContrastRatio(kBlack, kWhite), 21.0, 1e-9);
  EXPECT_NEAR(ContrastRatio(kWhite, kBlack), 21.0, 1e-9);
  EXPECT_NEAR(ContrastRatio(kWhite, kYellow), 1.07, 0.01);  // white text on the live row
  EXPECT_NEAR(ContrastRatio(kBlue, kBlack), 2.44, 0.01);    // the link on a black face
}

}  // namespace
