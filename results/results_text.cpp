// The results text builder.
#include "results/results_text.h"

#include <cstring>

namespace {

// The room a row may take: every cell's buffer and the tab before it, the
// line end, and the NUL after the text.
constexpr size_t kRowRoom = kResultColumns * (kResultCellMax + 2) + 2 + 1;
// The first guess of a row's length; a longer text grows its buffer.
constexpr size_t kTypicalRow = 128;

// Copies a cell's `n` bytes (at most kResultCellMax) from a text that is not
// the cell's place. Most cells are a few bytes: two overlapping loads and
// stores of the widest size that fits cover them without a library call.
inline void CopyCell(char* to, const char* from, size_t n) {
  if (n >= 8 && n <= 16) {
    uint64_t head, tail;
    std::memcpy(&head, from, 8);
    std::memcpy(&tail, from + n - 8, 8);
    std::memcpy(to, &head, 8);
    std::memcpy(to + n - 8, &tail, 8);
  } else if (n >= 4 && n < 8) {
    uint32_t head, tail;
    std::memcpy(&head, from, 4);
    std::memcpy(&tail, from + n - 4, 4);
    std::memcpy(to, &head, 4);
    std::memcpy(to + n - 4, &tail, 4);
  } else if (n < 4) {
    for (size_t i = 0; i < n; ++i) {
      to[i] = from[i];
    }
  } else {
    std::memmove(to, from, n);  // a cell source may have written it further on in its own buffer
  }
}

// A control byte (0 to 31, and 127) in a comment would break the text's
// shape: a tab makes another cell, a CR or LF another line. A comment read
// from a file may hold any of them; in the text each becomes a space. The
// other cells are the program's own texts and hold none.
inline bool IsControlByte(unsigned char c) { return c < 0x20 || c == 0x7F; }

// Whether any of the eight bytes of `x` is a control byte, with no branch
// per byte: a byte below 0x20 borrows into its top bit when 0x20 is taken
// from it, and 0x7F is the byte that xor with 0x7F makes zero. Bytes of 0x80
// and above have their top bit set and never count.
inline bool WordHasControlByte(uint64_t x) {
  constexpr uint64_t kOnes = 0x0101010101010101, kTops = 0x8080808080808080;
  uint64_t below = (x - kOnes * 0x20) & ~x & kTops;
  uint64_t y = x ^ (kOnes * 0x7F);
  return ((below | ((y - kOnes) & ~y)) & kTops) != 0;
}

// Whether a comment holds a control byte, read in words where it lies (the
// last word overlapping, as CopyCell copies). It is asked of the cell's
// source, not of its copy just written: words read back over fresh byte
// stores wait for those stores, which cost more than the whole check.
inline bool HasControlBytes(const char* text, size_t n) {
  uint64_t word = 0;
  if (n >= 8) {
    uint64_t any = 0;
    for (size_t i = 0; i + 8 <= n; i += 8) {
      std::memcpy(&word, text + i, 8);
      any |= WordHasControlByte(word);
    }
    std::memcpy(&word, text + n - 8, 8);
    return (any | WordHasControlByte(word)) != 0;
  }
  for (size_t i = 0; i < n; ++i) {
    word = word << 8 | static_cast<unsigned char>(text[i]);
  }
  // The bytes missing from a short text count as blanks.
  for (size_t i = n; i < 8; ++i) {
    word = word << 8 | ' ';
  }
  return WordHasControlByte(word);
}

inline void BlankControlBytes(char* text, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    if (IsControlByte(static_cast<unsigned char>(text[i]))) {
      text[i] = ' ';
    }
  }
}

}  // namespace

TextBytes BuildResultsText(int rowCount, const int32_t widths[kResultColumns], ResultCellSource cell,
                           void* context) {
  int shown[kResultColumns];
  int shownCount = 0;
  for (int column = 0; column < kResultColumns; ++column) {
    if (widths[column] != 0) {
      shown[shownCount++] = column;
    }
  }
  size_t rows = rowCount > 0 ? static_cast<size_t>(rowCount) : 0;
  // Not zero-filled and never filled twice: the cells are written into their
  // place. Memory that is reserved but never written costs address space only.
  size_t capacity = rows * kTypicalRow + kRowRoom;
  TextBytes text;
  text.bytes.reset(static_cast<char*>(std::malloc(capacity)));
  if (!text.bytes) {
    return text;
  }
  char* out = text.bytes.get();
  for (size_t row = 0; row < rows; ++row) {
    size_t used = static_cast<size_t>(out - text.bytes.get());
    if (capacity - used < kRowRoom) {
      capacity *= 2;
      char* grown = static_cast<char*>(std::realloc(text.bytes.get(), capacity));
      if (grown == nullptr) {
        text.bytes.reset();
        return text;
      }
      text.bytes.release();
      text.bytes.reset(grown);
      out = grown + used;
    }
    for (int i = 0; i < shownCount; ++i) {
      if (i > 0) {
        *out++ = '\t';  // every shown cell after the first, empty or not
      }
      std::string_view cellText = cell(context, static_cast<int>(row), shown[i], out);
      size_t n = cellText.size() < kResultCellMax ? cellText.size() : kResultCellMax;
      bool blank = shown[i] == kCommentColumn && HasControlBytes(cellText.data(), n);
      if (cellText.data() != out) {
        CopyCell(out, cellText.data(), n);
      }
      if (blank) {
        BlankControlBytes(out, n);
      }
      out += n;
    }
    *out++ = '\r';
    *out++ = '\n';
  }
  *out = '\0';
  text.size = static_cast<size_t>(out - text.bytes.get());
  return text;
}
