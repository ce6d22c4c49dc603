// The results text builder.
#include "results/results_text.h"

#include <algorithm>

std::string BuildResultsText(int rowCount, const int32_t widths[kResultColumns], ResultCellSource cell,
                             void* context) {
  // Room for the longest row is made before each row, so the cells are
  // copied byte by byte into place with no capacity check per byte.
  constexpr size_t kRowMax = kResultColumns * (kResultCellMax + 1) + 2;
  std::string text;
  size_t used = 0;
  char buffer[kResultCellMax + 1];
  for (int row = 0; row < rowCount; ++row) {
    if (text.size() - used < kRowMax) {
      text.resize(std::max(2 * text.size(), used + kRowMax));
    }
    char* out = text.data() + used;
    bool first = true;
    for (int column = 0; column < kResultColumns; ++column) {
      if (widths[column] == 0) {
        continue;
      }
      if (!first) {
        *out++ = '\t';  // every shown cell after the first, empty or not
      }
      first = false;
      buffer[0] = '\0';
      const char* c = cell(context, row, column, buffer);
      for (int i = 0; i < kResultCellMax && c[i] != '\0'; ++i) {
        *out++ = c[i];
      }
    }
    *out++ = '\r';
    *out++ = '\n';
    used = static_cast<size_t>(out - text.data());
  }
  text.resize(used);
  return text;
}
