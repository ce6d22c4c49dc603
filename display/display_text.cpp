// The portable rules of the digits display.
#include "display/display_text.h"

int FittedCharWidth(int drawingWidth, int measuredWidth) {
  // A text measures 0 or more; held there, the divisor is never below 84.
  int w = measuredWidth < 0 ? 0 : measuredWidth;
  return static_cast<int>((168LL * drawingWidth) / (2LL * w + kProbeCharWidth));
}

TextWidthAction DecideTextWidth(int measuredWidth, int fittedWidth, bool maximised) {
  if (measuredWidth == fittedWidth) {
    return TextWidthKeep;
  }
  return maximised ? TextWidthRefit : TextWidthResizeWindow;
}
