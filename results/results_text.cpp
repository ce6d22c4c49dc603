// The results text builder.
#include "results/results_text.h"

#include <algorithm>
#include <cstring>

std::string BuildResultsText(int rowCount, const int32_t widths[kResultColumns], ResultCellSource cell,
                             void* context) {
  // Room for the longest row is made before each row, so the cells are
  // copied into place with no capacity check per cell.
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
      std::string_view cellText = cell(context, row, column, buffer).substr(0, kResultCellMax);
      std::memcpy(out, cellText.data(), cellText.size());
      out += cellText.size();
    }
    *out++ = '\r';
    *out++ = '\n';
    used = static_cast<size_t>(out - text.data());
  }
  text.resize(used);
  return text;
}
