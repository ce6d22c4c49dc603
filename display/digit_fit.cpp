// The fit of the digit font to the drawing area, and the measures of the
// fitted font's ink and of the measured text that let a refresh repaint and
// place only what changed.
#include "display/digit_fit.h"

#include <algorithm>

#include "display/display.h"
#include "display/font.h"

DigitFit digitFit{};

namespace {

// How far the fitted font's glyphs reach left of their cells, each and
// the farthest: slanted digits lean into the character before them, so a
// partial repaint starts that far left of the first changed character.
// The widths include the slant of a font that the font mapper makes italic.
void MeasureOverhang() {
  ABC widths[95];
  digitFit.leftOverhang = -1;
  if (!GetCharABCWidthsA(memoryDC, 32, 126, widths)) {
    return;  // not a TrueType font: every change repaints the whole picture
  }
  digitFit.leftOverhang = 0;
  digitFit.rightOverhang = 0;
  digitFit.digitsReachLeft = 0;
  for (int i = 0; i < 95; ++i) {
    digitFit.rightOverhang = std::max(digitFit.rightOverhang, std::max(0, -widths[i].abcC) + 2);
    int reach = std::max(0, -widths[i].abcA) + 2;
    digitFit.reachLeft[i] = reach;
    digitFit.leftOverhang = std::max(digitFit.leftOverhang, reach);
    if (i + 32 >= '0' && i + 32 <= '9') {
      digitFit.digitsReachLeft = std::max(digitFit.digitsReachLeft, reach);
    }
  }
}

// The row below which no glyph of the fitted font reaches, the text centred
// as DrawDisplayText centres it: the font's lowest ink (any glyph's) under
// its baseline, two rows more for the smoothing of the edges. Under the
// digits lies the room the digital font keeps free at the bottom of its
// cell, which a refresh need neither draw nor copy again. Without outline
// metrics, the whole height.
void MeasureInkBottom() {
  OUTLINETEXTMETRICA metrics{};
  metrics.otmSize = sizeof metrics;
  if (GetOutlineTextMetricsA(memoryDC, sizeof metrics, &metrics) == 0) {
    digitFit.inkBottom = drawingHeight;
    return;
  }
  int baseline = (drawingHeight - digitFit.textHeight) / 2 + static_cast<int>(metrics.otmTextMetrics.tmAscent);
  digitFit.inkBottom = std::min(drawingHeight, baseline - static_cast<int>(metrics.otmrcFontBox.bottom) + 2);
}

// Columns the fit keeps free of ink at each side of the drawing area.
constexpr int kInkMargin = 2;

// How far the ink of the text's first and last characters, or of any digit
// (the refresh changes digits without a new fit), reaches out of their
// cells, the farther of the two ends, one pixel more for the smoothing.
int InkOverhang() {
  int length = lstrlenA(displayText);
  ABC digits[10];
  ABC first{};
  ABC last{};
  if (!GetCharABCWidthsA(memoryDC, '0', '9', digits)) {
    return 0;  // not a TrueType font: its glyphs stay inside their cells
  }
  int reach = 0;
  for (const ABC& d : digits) {
    reach = std::max({reach, -d.abcA, -d.abcC});
  }
  if (length > 0) {
    auto firstChar = static_cast<unsigned char>(displayText[0]);
    auto lastChar = static_cast<unsigned char>(displayText[length - 1]);
    if (GetCharABCWidthsA(memoryDC, firstChar, firstChar, &first) &&
        GetCharABCWidthsA(memoryDC, lastChar, lastChar, &last)) {
      reach = std::max({reach, -first.abcA, -last.abcC});
    }
  }
  return reach + 1;
}

// The row above which no glyph of the fitted font reaches, centred as
// DrawDisplayText centres it: the highest of the font's box and of the ink
// of the characters 32 to 126 as drawn, two rows more for the smoothing.
// The box is the outlines' own; the glyphs' ink includes what a bold made
// from a regular face grows above them, which the digital font leaves room
// for at the top of its cell. Without outline metrics, the top row.
void MeasureInkTop() {
  OUTLINETEXTMETRICA metrics{};
  metrics.otmSize = sizeof metrics;
  digitFit.inkTop = 0;
  if (GetOutlineTextMetricsA(memoryDC, sizeof metrics, &metrics) == 0) {
    return;
  }
  int highest = static_cast<int>(metrics.otmrcFontBox.top);
  const MAT2 identity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
  for (UINT c = 32; c <= 126; ++c) {
    GLYPHMETRICS glyph{};
    if (GetGlyphOutlineA(memoryDC, c, GGO_METRICS, &glyph, 0, nullptr, &identity) == GDI_ERROR) {
      return;
    }
    highest = std::max(highest, static_cast<int>(glyph.gmptGlyphOrigin.y));
  }
  int baseline = (drawingHeight - digitFit.textHeight) / 2 + static_cast<int>(metrics.otmTextMetrics.tmAscent);
  digitFit.inkTop = std::max(0, baseline - highest - 2);
}

// Whether the ten digits have one advance, as the digital font's have.
bool DigitsShareOneAdvance() {
  INT advances[10];
  if (!GetCharWidth32A(memoryDC, '0', '9', advances)) {
    return false;
  }
  return std::all_of(advances, advances + 10, [&](INT a) { return a == advances[0]; });
}

// The digit font at `height` and character width `width`, selected into
// memoryDC in place of the last one.
void CreateDigitFont(int height, int width) {
  DigitLogFont.lfHeight = height;
  DigitLogFont.lfWidth = width;
  HFONT font = CreateFontIndirectA(&DigitLogFont);
  HGDIOBJ replaced = SelectObject(memoryDC, font);
  if (digitFit.digitFont != nullptr) {
    DeleteObject(replaced);
  } else {
    digitFit.initialFont = static_cast<HFONT>(replaced);
  }
  digitFit.digitFont = font;
  TEXTMETRICA metrics{};
  GetTextMetricsA(memoryDC, &metrics);
  digitFit.textHeight = metrics.tmHeight;
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

// When the digits share one advance, a text that differs from the last
// measured one only where both have digits has that one's width: the
// refresh need not measure it again, many times a second.
bool KeepsTheMeasuredWidth() {
  if (!digitFit.digitsShareAdvance) {
    return false;
  }
  const char* a = digitFit.measuredText;
  const char* b = displayText;
  for (; *a != '\0' && *b != '\0'; ++a, ++b) {
    if (*a != *b && !(IsDigit(*a) && IsDigit(*b))) {
      return false;
    }
  }
  return *a == *b;
}

void NoteMeasuredText(int width) {
  digitFit.fittedTextWidth = width;
  lstrcpynA(digitFit.measuredText, displayText, sizeof digitFit.measuredText);
  std::copy(digitFit.lastEnds, digitFit.lastEnds + 31, digitFit.measuredEnds);
}

SIZE MeasureDisplayText() {
  int length = lstrlenA(displayText);
  SIZE size{};
  // The characters' places come with the width at no extra cost: kept
  // with the measured text, they place a refresh's first changed one.
  GetTextExtentExPointA(memoryDC, displayText, std::min(length, 31), 0, nullptr, digitFit.lastEnds, &size);
  return size;
}

void FitDigits(int width, int height) {
  // The height is always the drawing height; only the width is searched, in
  // one proportional step from a probe width.
  CreateDigitFont(height, kProbeCharWidth);
  int charWidth = FittedCharWidth(width, MeasureDisplayText().cx);
  CreateDigitFont(height, charWidth);
  int measured = MeasureDisplayText().cx;
  // The step leaves about half a character of room, which the ink at the
  // ends may need more than: slanted digits lean out of their cells, and a
  // bold made from a regular face grows each glyph to the right and widens
  // it by a pixel, which at the compact window's size is more than the step
  // foresees. Narrower digits until the ink fits, a few steps at most.
  for (int step = 0; step < 4 && charWidth > 1; ++step) {
    int overhang = InkOverhang();
    int room = width - 2 * (overhang + kInkMargin) - 1;
    if (measured <= room) {
      break;
    }
    charWidth = std::min(charWidth - 1, static_cast<int>(static_cast<long long>(charWidth) * std::max(room, 0) /
                                                         std::max(measured, 1)));
    CreateDigitFont(height, std::max(charWidth, 1));
    measured = MeasureDisplayText().cx;
  }
  NoteMeasuredText(measured);
  MeasureOverhang();
  MeasureInkBottom();
  MeasureInkTop();
  digitFit.digitsShareAdvance = DigitsShareOneAdvance();
}

void ReleaseDigitFont() {
  if (digitFit.digitFont != nullptr) {
    SelectObject(memoryDC, digitFit.initialFont);
    DeleteObject(digitFit.digitFont);
  }
  digitFit = DigitFit{};
}
