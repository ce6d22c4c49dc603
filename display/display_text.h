// The portable rules of the digits display: the width search of the digit
// font, keeping the digit size when the text's width changes.
#pragma once
#include <cstdint>

#include "engine/shown_text.h"

// The character width with which the font is first measured: the fit scales
// from it, and it keeps the fit's divisor at 84 or more.
constexpr int kProbeCharWidth = 84;

// The fit's one proportional step: the character width at which text that
// measured `measuredWidth` pixels at kProbeCharWidth fills `drawingWidth`,
// less about half a character for the margins: 168 W div (2 w + 84).
int FittedCharWidth(int drawingWidth, int measuredWidth);

// What a change of the text's width asks for.
enum TextWidthAction : int32_t {
  TextWidthKeep = 0,          // same width: repaint with the fitted font
  TextWidthRefit = 1,         // maximised: fit the font again
  TextWidthResizeWindow = 2,  // move the window's left edge by fitted - measured
};
TextWidthAction DecideTextWidth(int measuredWidth, int fittedWidth, bool maximised);
