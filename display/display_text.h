// The shown time text and the portable rules of the digits display: putting
// new text in, the width search of the digit font, keeping the digit size
// when the text's width changes. No <windows.h>: the engine uses it too.
#pragma once
#include <cstdint>

extern char displayText[32];  // the shown text, at most 31 characters; owned by display/display_text.cpp

// Puts `candidate`, cut to 31 characters, into displayText. Returns -1 when
// it equals the shown text character for character (nothing to repaint),
// else how many leading characters stayed the same.
int ReplaceDisplayText(const char* candidate);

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
