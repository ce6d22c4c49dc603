// The shown time text and the portable rules of the digits display.
#include "display/display_text.h"

char displayText[32] = "";

int ReplaceDisplayText(const char* candidate) {
  int same = 0;
  while (same < 31 && candidate[same] != '\0' && candidate[same] == displayText[same]) {
    ++same;
  }
  bool candidateEnds = same == 31 || candidate[same] == '\0';
  if (candidateEnds && displayText[same] == '\0') {
    return -1;
  }
  int i = same;
  for (; i < 31 && candidate[i] != '\0'; ++i) {
    displayText[i] = candidate[i];
  }
  displayText[i] = '\0';
  return same;
}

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
