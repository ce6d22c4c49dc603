// The results text: the cells of the list's shown columns, tab-separated, one
// line per row ending in CR LF, no header. Portable: no <windows.h>.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

constexpr int kResultColumns = 7;    // "N", "Time", "%", "Gap", "%", "PC Time", "Comment"
constexpr int kResultCellMax = 127;  // characters of a cell that the text takes

// The text of one cell: either in `buffer` (kResultCellMax + 1 characters) or
// a text the caller keeps alive until the next call; the builder takes at
// most kResultCellMax characters of it.
using ResultCellSource = std::string_view (*)(void* context, int row, int column, char* buffer);

// A column whose width is 0 is hidden and left out, tab and all.
std::string BuildResultsText(int rowCount, const int32_t widths[kResultColumns], ResultCellSource cell,
                             void* context);
