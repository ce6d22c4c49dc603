// The embedded digit font: resource IDR_DIGIT_FONT holds one TrueType face,
// "QOLT Digital", which the process adds privately and creates by name.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "resources/resource.h"
#include "tests/support/driver.h"

namespace {

constexpr int kUnitsPerEm = 4096;

// Adds the embedded font to this process as the digits window does; returns
// the number of faces added.
DWORD AddEmbeddedDigitFont() {
  HMODULE module = GetModuleHandleA(nullptr);
  HRSRC info = FindResourceA(module, MAKEINTRESOURCEA(IDR_DIGIT_FONT), MAKEINTRESOURCEA(RT_FONTFILE));
  if (!info) {
    return 0;
  }
  DWORD faces = 0;
  if (!AddFontMemResourceEx(LockResource(LoadResource(module, info)), SizeofResource(module, info), nullptr,
                            &faces)) {
    return 0;
  }
  return faces;
}

// Which pixels of a text drawn black on white are ink.
struct Ink {
  int width = 0;
  int height = 0;
  std::vector<bool> on;
  bool At(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height && on[y * width + x]; }
};

// Ink runs along a row (or a column): the centres of the runs.
std::vector<int> RunCentres(const Ink& ink, bool row, int at) {
  std::vector<int> centres;
  int length = row ? ink.width : ink.height;
  for (int i = 0; i < length;) {
    if (!(row ? ink.At(i, at) : ink.At(at, i))) {
      ++i;
      continue;
    }
    int start = i;
    while (i < length && (row ? ink.At(i, at) : ink.At(at, i))) {
      ++i;
    }
    centres.push_back((start + i - 1) / 2);
  }
  return centres;
}

// The rows that hold any ink, as [first, last] bands from top to bottom.
std::vector<std::pair<int, int>> InkBands(const Ink& ink) {
  std::vector<std::pair<int, int>> bands;
  for (int y = 0; y < ink.height; ++y) {
    bool any = false;
    for (int x = 0; x < ink.width && !any; ++x) {
      any = ink.At(x, y);
    }
    if (any && (bands.empty() || bands.back().second != y - 1)) {
      bands.push_back({y, y});
    } else if (any) {
      bands.back().second = y;
    }
  }
  return bands;
}

// The number of separate pieces of ink, neighbours counted across edges.
int InkPieces(const Ink& ink) {
  std::vector<bool> seen(ink.on.size());
  int pieces = 0;
  for (int start = 0; start < ink.width * ink.height; ++start) {
    if (!ink.on[start] || seen[start]) {
      continue;
    }
    ++pieces;
    std::vector<int> todo{start};
    seen[start] = true;
    while (!todo.empty()) {
      int i = todo.back();
      todo.pop_back();
      int x = i % ink.width;
      int y = i / ink.width;
      const int next[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
      for (const auto& n : next) {
        int j = n[1] * ink.width + n[0];
        if (ink.At(n[0], n[1]) && !seen[j]) {
          seen[j] = true;
          todo.push_back(j);
        }
      }
    }
  }
  return pieces;
}

class DigitFont : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { faces = AddEmbeddedDigitFont(); }

  void SetUp() override { dc = CreateCompatibleDC(nullptr); }
  void TearDown() override {
    if (oldFont) {
      SelectObject(dc, oldFont);
    }
    if (font) {
      DeleteObject(font);
    }
    DeleteDC(dc);
  }

  // Selects the digit font with an em of `em` pixels.
  void Use(int em, int weight, bool italic) {
    if (oldFont) {
      SelectObject(dc, oldFont);
      DeleteObject(font);
    }
    font = CreateFontA(-em, 0, 0, 0, weight, italic, FALSE, FALSE, DEFAULT_CHARSET, OUT_TT_ONLY_PRECIS,
                       CLIP_DEFAULT_PRECIS, PROOF_QUALITY, DEFAULT_PITCH, "QOLT Digital");
    oldFont = SelectObject(dc, font);
  }

  std::string Face() {
    char face[LF_FACESIZE] = {};
    GetTextFaceA(dc, sizeof face, face);
    return face;
  }

  Ink Draw(const char* text) {
    int length = static_cast<int>(strlen(text));
    SIZE size = {};
    GetTextExtentPoint32A(dc, text, length, &size);
    void* bits = nullptr;
    HBITMAP bitmap = driver::CreateTopDownBitmap(dc, size.cx, size.cy, &bits);
    HGDIOBJ old = SelectObject(dc, bitmap);
    PatBlt(dc, 0, 0, size.cx, size.cy, WHITENESS);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    TextOutA(dc, 0, 0, text, length);
    GdiFlush();
    Ink ink{size.cx, size.cy, std::vector<bool>(size.cx * size.cy)};
    const uint32_t* pixels = static_cast<const uint32_t*>(bits);
    for (int i = 0; i < size.cx * size.cy; ++i) {
      ink.on[i] = (pixels[i] & 0xFF) < 128;
    }
    SelectObject(dc, old);
    DeleteObject(bitmap);
    return ink;
  }

  static inline DWORD faces = 0;
  HDC dc = nullptr;
  HFONT font = nullptr;
  HGDIOBJ oldFont = nullptr;
};

TEST_F(DigitFont, ResourceIsOneItalicRegularTrueTypeFace) {
  ASSERT_EQ(faces, 1u);
  // At an em of 4096 pixels one pixel is one font unit. Neither bold nor
  // italic is asked for, so nothing is synthesised: what shows is the face.
  Use(kUnitsPerEm, FW_NORMAL, false);
  EXPECT_EQ(Face(), "QOLT Digital");
  OUTLINETEXTMETRICA metrics = {};
  metrics.otmSize = sizeof metrics;
  ASSERT_NE(GetOutlineTextMetricsA(dc, sizeof metrics, &metrics), 0u);
  EXPECT_TRUE(metrics.otmTextMetrics.tmPitchAndFamily & TMPF_TRUETYPE);
  EXPECT_EQ(metrics.otmEMSquare, static_cast<UINT>(kUnitsPerEm));
  EXPECT_EQ(metrics.otmTextMetrics.tmAscent, 3080);
  EXPECT_EQ(metrics.otmTextMetrics.tmDescent, 1044);
  EXPECT_EQ(metrics.otmTextMetrics.tmExternalLeading, 0);
  EXPECT_EQ(metrics.otmTextMetrics.tmWeight, FW_NORMAL);
  EXPECT_NE(metrics.otmTextMetrics.tmItalic, 0) << "the face itself is italic";
  EXPECT_TRUE(metrics.otmfsSelection & 1) << "italic selection bit";
  EXPECT_GT(metrics.otmsCharSlopeRun, 0) << "the figures lean right";
}

TEST_F(DigitFont, FamilyIsFoundAsTheProgramAsksForIt) {
  ASSERT_EQ(faces, 1u);
  for (int weight : {FW_NORMAL, FW_HEAVY}) {
    Use(60, weight, true);
    EXPECT_EQ(Face(), "QOLT Digital") << "weight " << weight;
  }
}

TEST_F(DigitFont, AdvancesFollowTheFontUnits) {
  ASSERT_EQ(faces, 1u);
  struct Glyphs {
    const char* chars;
    int advance;  // font units
  };
  // The minus and the letters of the 12-hour markers are as wide as a digit,
  // the space as a separator; everything else is the box.
  const Glyphs glyphs[] = {{"0123456789-AMPamp", 2500}, {":,. ", 1250}, {"xZ+/", 3072}};
  for (int em : {kUnitsPerEm, 256, 100, 37}) {
    Use(em, FW_NORMAL, true);
    for (const Glyphs& g : glyphs) {
      for (const char* c = g.chars; *c; ++c) {
        ABC abc = {};
        ASSERT_TRUE(GetCharABCWidthsA(dc, static_cast<BYTE>(*c), static_cast<BYTE>(*c), &abc));
        int advance = abc.abcA + static_cast<int>(abc.abcB) + abc.abcC;
        double expected = static_cast<double>(g.advance) * em / kUnitsPerEm;
        EXPECT_NEAR(advance, expected, em == kUnitsPerEm ? 0.0 : 1.0) << "'" << *c << "' at em " << em;
        if (em == kUnitsPerEm) {
          // The slanted figures stay inside their advance: nothing overhangs
          // into the neighbour or out of the measured text.
          EXPECT_GE(abc.abcA, 0) << "'" << *c << "'";
          EXPECT_GE(abc.abcC, 0) << "'" << *c << "'";
        }
      }
    }
  }
  Use(kUnitsPerEm, FW_NORMAL, true);
  SIZE size = {};
  ASSERT_TRUE(GetTextExtentPoint32A(dc, "-12:34:56.78", 12, &size));
  EXPECT_EQ(size.cx, 9 * 2500 + 3 * 1250);
}

TEST_F(DigitFont, EachDigitAndSignLightsItsBars) {
  ASSERT_EQ(faces, 1u);
  Use(400, FW_NORMAL, true);
  // Where the seven bars are, found on the '8': two bars cross the rows at a
  // quarter and three quarters of its height, three bars its middle column;
  // between the side bars of those rows, the two halves of the M's middle.
  Ink eight = Draw("8");
  auto bands = InkBands(eight);
  ASSERT_EQ(bands.size(), 1u);
  int top = bands[0].first;
  int height = bands[0].second - top + 1;
  int upperRow = top + height / 4;
  int lowerRow = top + 3 * height / 4;
  std::vector<int> upper = RunCentres(eight, true, upperRow);
  std::vector<int> lower = RunCentres(eight, true, lowerRow);
  ASSERT_EQ(upper.size(), 2u);
  ASSERT_EQ(lower.size(), 2u);
  int middleColumn = (upper[0] + upper[1] + lower[0] + lower[1]) / 4;
  std::vector<int> across = RunCentres(eight, false, middleColumn);
  ASSERT_EQ(across.size(), 3u);
  struct Point {
    int x, y;
  };
  // a top, b top right, c bottom right, d bottom, e bottom left, f top left,
  // g middle, h upper middle, i lower middle.
  const Point bars[9] = {{middleColumn, across[0]}, {upper[1], upperRow}, {lower[1], lowerRow},
                         {middleColumn, across[2]}, {lower[0], lowerRow}, {upper[0], upperRow},
                         {middleColumn, across[1]}, {(upper[0] + upper[1]) / 2, upperRow},
                         {(lower[0] + lower[1]) / 2, lowerRow}};
  const struct {
    char c;
    const char* lit;
  } figures[] = {
      {'0', "abcdef"}, {'1', "bc"},     {'2', "abdeg"},   {'3', "abcdg"}, {'4', "bcfg"},   {'5', "acdfg"},
      {'6', "acdefg"}, {'7', "abc"},    {'8', "abcdefg"}, {'9', "abcdfg"}, {'-', "g"},     {'A', "abcefg"},
      {'P', "abefg"},  {'M', "abcefh"}, {'a', "abcdeg"},  {'p', "abefg"}, {'m', "cegi"},  {' ', ""},
  };
  for (const auto& f : figures) {
    char text[2] = {f.c, 0};
    Ink ink = Draw(text);
    std::string shown;
    for (int bar = 0; bar < 9; ++bar) {
      if (ink.At(bars[bar].x, bars[bar].y)) {
        shown += static_cast<char>('a' + bar);
      }
    }
    EXPECT_EQ(shown, f.lit) << "'" << f.c << "'";
  }
}

TEST_F(DigitFont, ACharacterWithoutAFigureIsTheBox) {
  ASSERT_EQ(faces, 1u);
  Use(400, FW_NORMAL, true);
  // The frame: one piece of ink around a hole, the same for every such
  // character.
  Ink box = Draw("x");
  EXPECT_EQ(InkPieces(box), 1);
  auto bands = InkBands(box);
  ASSERT_EQ(bands.size(), 1u);
  const int middle = (bands[0].first + bands[0].second) / 2;
  EXPECT_EQ(RunCentres(box, true, middle).size(), 2u) << "two sides across the middle";
  for (const char* c : {"Z", "+", "\xB7"}) {
    Ink other = Draw(c);
    EXPECT_EQ(other.on, box.on) << "'" << c << "'";
  }
}

TEST_F(DigitFont, TheBarsOfTheEightAndTheZeroJoinAtTheirCorners) {
  ASSERT_EQ(faces, 1u);
  // At the regular weight, so that no synthetic bold closes a gap.
  Use(400, FW_NORMAL, true);
  EXPECT_EQ(InkPieces(Draw("8")), 1);
  // Without the middle bar the upper and lower halves of the '0' touch only
  // at the tips of its side bars.
  EXPECT_EQ(InkPieces(Draw("0")), 2);
  EXPECT_EQ(InkPieces(Draw(":")), 2) << "the colon's dots stay apart";
}

TEST_F(DigitFont, ColonIsTwoDotsAndThePointSitsAtItsLowerDot) {
  ASSERT_EQ(faces, 1u);
  Use(400, FW_NORMAL, true);
  auto colon = InkBands(Draw(":"));
  auto point = InkBands(Draw("."));
  auto comma = InkBands(Draw(","));
  ASSERT_EQ(colon.size(), 2u);
  ASSERT_EQ(point.size(), 1u);
  ASSERT_EQ(comma.size(), 1u);
  EXPECT_NEAR(point[0].first, colon[1].first, 1);
  EXPECT_NEAR(point[0].second, colon[1].second, 1);
  // The two dots of the colon are alike.
  EXPECT_NEAR(colon[0].second - colon[0].first, colon[1].second - colon[1].first, 1);
  EXPECT_GT(comma[0].second, point[0].second) << "the comma reaches lower than the point";
}

}  // namespace
