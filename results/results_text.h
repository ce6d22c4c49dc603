// The results text: the cells of the list's shown columns, tab-separated, one
// line per row ending in CR LF, no header. Portable: no <windows.h>.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

constexpr int kResultColumns = 7;    // "N", "Time", "%", "Gap", "%", "PC Time", "Comment"
constexpr int kResultCellMax = 127;  // characters of a cell that the text takes
constexpr int kCommentColumn = 6;    // the one cell whose text may come from outside

// The text of one cell: either written into `buffer` (kResultCellMax + 1
// characters, a terminating NUL allowed) or a text the caller keeps alive
// until the next call; the builder takes at most kResultCellMax characters
// of it. The buffer is the cell's place in the text itself, so a cell
// written there at its start is not copied again.
using ResultCellSource = std::string_view (*)(void* context, int row, int column, char* buffer);

struct FreeText {
  void operator()(char* text) const { std::free(text); }
};

// A built text: `size` bytes and a NUL after them. No bytes at all (null)
// when there was no memory for the text.
struct TextBytes {
  std::unique_ptr<char[], FreeText> bytes;
  size_t size = 0;
  std::string_view text() const { return {bytes.get(), size}; }
};

// A column whose width is 0 is hidden and left out, tab and all.
TextBytes BuildResultsText(int rowCount, const int32_t widths[kResultColumns], ResultCellSource cell,
                           void* context);
