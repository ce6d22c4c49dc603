// The fit of the digit font to the drawing area, and the measures of the
// fitted font's ink and of the measured text that let a refresh repaint and
// place only what changed.
#pragma once
#include <windows.h>

#include "display/display_text.h"

struct DigitFit {
  HFONT digitFont;
  HFONT initialFont;        // memoryDC's default font, put back before it is deleted
  int fittedTextWidth;      // width of displayText right after the last fit
  int textHeight;           // height of a line in the digit font
  int inkBottom;            // the picture's rows below this one never take ink
  int inkTop;               // nor the rows above this one
  int leftOverhang;         // how far any glyph's ink reaches left of its cell; -1 unknown
  int rightOverhang;        // how far any glyph's ink reaches right of its cell
  int reachLeft[95];        // the same for each of the characters 32 to 126
  int digitsReachLeft;      // the same for the ten digits
  bool digitsShareAdvance;  // the fitted font's ten digits have one advance
  char measuredText[32];    // the text whose width is fittedTextWidth
  int measuredEnds[31];     // where each of its characters ends, from its start
  int lastEnds[31];         // the same for the text measured last
};

extern DigitFit digitFit;  // owned by display/digit_fit.cpp; display/display.cpp reads it

// Fits the digit font in memoryDC to a drawing area `width` x `height`: the
// height is the area's, the character width found in one proportional step
// and narrowed until the ink fits; then the ink's measures.
void FitDigits(int width, int height);
// The extent of displayText in the fitted font; its characters' places go
// to digitFit.lastEnds.
SIZE MeasureDisplayText();
// When the digits share one advance, a text that differs from the last
// measured one only where both have digits has that one's width.
bool KeepsTheMeasuredWidth();
// Notes the text measured last (by MeasureDisplayText), its width and its
// characters' places.
void NoteMeasuredText(int width);
// Puts memoryDC's own font back and deletes the digit font.
void ReleaseDigitFont();
