// The shown time text.
#include "engine/shown_text.h"

// Rewrites the shown text from its first differing character on and leaves the equal start
// untouched.
char displayText[32] = "";

int ReplaceDisplayText(const char* candidate) {
  int same = 0;
  while (same < 31 && candidate[same] != '\0' && candidate[same] == displayText[same]) {
    ++same;
  }
  // Both texts must end here: "12:3" over a shown "12:30" gives 4, not -1.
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
