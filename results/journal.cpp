// The recovery journal's records: encoding, reading back, and the question
// that offers the rows again.
#include "results/journal.h"

#include <array>
#include <cstdio>
#include <cstring>

namespace {

// Turns changes of a list into checksummed binary records and turns such bytes back into the list.
// Each Append function opens a record, puts its fields and closes it, and the caller's vector is
// the only state. ReplayJournal goes the other way: it measures a frame, checks its CRC, and lets
// Apply change the rows, stopping at the first record that fails. Rows are named by position, so
// records mean something only in the order they were written.
constexpr char kMagic[4] = {'Q', 'O', 'L', 'J'};
constexpr size_t kLengthBytes = 2;
constexpr size_t kCrcBytes = 4;

enum JournalKind : uint8_t {
  KindAdd = 1,      // basis, live, time, local time
  KindComment = 2,  // row, the comment's bytes
  KindDelete = 3,   // row
};
constexpr size_t kLocalTimeBytes = 16;                        // all eight fields
constexpr size_t kAddPayload = 1 + 4 + 8 + 4 + 8 + 1 + kLocalTimeBytes;  // kind, mode, start, live, time, flag
constexpr size_t kRowPayload = 1 + 4;                         // kind, row
constexpr size_t kCommentBytesMax = kCommentSize - 1;

// Each entry is what eight shifts, low bit first, make of one byte value, so Crc32 can take a
// whole byte per step. Built at compile time.
constexpr std::array<uint32_t, 256> MakeCrcTable() {
  std::array<uint32_t, 256> table{};
  for (uint32_t i = 0; i < 256; ++i) {
    uint32_t c = i;
    for (int bit = 0; bit < 8; ++bit) {
      c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    table[i] = c;
  }
  return table;
}
constexpr std::array<uint32_t, 256> kCrcTable = MakeCrcTable();

uint64_t Le(const uint8_t* p, int bytes) {
  uint64_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) {
    // Starts at the last byte, the most significant: 2A 01 becomes 0x01, then 0x012A, which is
    // 298.
    v = v << 8 | p[i];
  }
  return v;
}

void Put(std::vector<uint8_t>* out, uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) {
    out->push_back(static_cast<uint8_t>(value >> (8 * i)));
  }
}

// Opens a record: room for its length, which CloseRecord fills in with the
// checksum once the payload is there.
size_t OpenRecord(std::vector<uint8_t>* out, JournalKind kind) {
  size_t start = out->size();
  Put(out, 0, kLengthBytes);
  out->push_back(kind);
  return start;
}

// `start` is an index because the vector may move as it grows. The length goes in before the
// checksum is taken, since the checksum covers it; an add has 42 payload bytes and a frame of 48.
void CloseRecord(std::vector<uint8_t>* out, size_t start) {
  size_t payload = out->size() - start - kLengthBytes;
  (*out)[start] = static_cast<uint8_t>(payload);
  (*out)[start + 1] = static_cast<uint8_t>(payload >> 8);
  Put(out, Crc32(out->data() + start, out->size() - start), kCrcBytes);
}

// The whole frame's length at `p` (length, payload, checksum), 0 when it
// does not end within `left`.
size_t FrameLength(const uint8_t* p, size_t left) {
  if (left < kLengthBytes) {
    return 0;
  }
  size_t frame = kLengthBytes + Le(p, 2) + kCrcBytes;
  return frame <= left ? frame : 0;
}

// Applies one record's payload to the rows; false when it makes no sense.
bool Apply(const uint8_t* p, size_t size, JournalReplay* r) {
  if (size == 0) {
    return false;
  }
  switch (p[0]) {
    case KindAdd: {
      // The offsets below are fixed: mode at 1, start at 5, live at 13, time at 17, flag at 25,
      // local time from 26 to 41. A changed field needs the same change in AppendJournalAdd.
      if (size != kAddPayload) {
        return false;
      }
      JournalRow row{};
      r->basis.mode = static_cast<int32_t>(Le(p + 1, 4));
      r->basis.startTime = Le(p + 5, 8);
      row.live = static_cast<int32_t>(Le(p + 13, 4));
      row.time = Le(p + 17, 8);
      row.hasLocalTime = p[25] != 0 ? 1 : 0;
      // Fills the eight fields in memory order from wYear on, so the list in AppendJournalAdd must
      // keep that order.
      uint16_t* fields = &row.localTime.wYear;
      for (size_t i = 0; i < kLocalTimeBytes / 2; ++i) {
        fields[i] = static_cast<uint16_t>(Le(p + 26 + 2 * i, 2));
      }
      r->rows.push_back(row);
      return true;
    }
    case KindComment: {
      // The lower bound is tested first, as the subtraction would wrap for a shorter payload. The
      // upper one leaves room for the terminator.
      if (size < kRowPayload || size - kRowPayload > kCommentBytesMax) {
        return false;
      }
      // The row's position at this point of the replay: after adds A, B, C and a delete of row 0,
      // row 1 is C.
      uint64_t at = Le(p + 1, 4);
      if (at >= r->rows.size()) {
        return false;
      }
      char* comment = r->rows[at].comment;
      std::memcpy(comment, p + kRowPayload, size - kRowPayload);
      comment[size - kRowPayload] = '\0';
      return true;
    }
    case KindDelete: {
      // A payload of the wrong size gets an index past the end, so the one test below refuses both
      // cases.
      uint64_t at = size == kRowPayload ? Le(p + 1, 4) : r->rows.size();
      if (at >= r->rows.size()) {
        return false;
      }
      r->rows.erase(r->rows.begin() + static_cast<std::ptrdiff_t>(at));
      return true;
    }
    default:
      return false;
  }
}

}  // namespace

// The checksum starts from all ones so that leading zero bytes change it too. No bytes at all give
// 0.
uint32_t Crc32(const uint8_t* data, size_t size) {
  uint32_t c = 0xFFFFFFFFu;
  for (size_t i = 0; i < size; ++i) {
    c = kCrcTable[(c ^ data[i]) & 0xFF] ^ (c >> 8);
  }
  return c ^ 0xFFFFFFFFu;
}

JournalReplay ReplayJournal(const uint8_t* data, size_t size) {
  JournalReplay r;
  // The size test comes first, so an empty or short buffer is never read.
  if (size < kJournalHeaderSize || std::memcmp(data, kMagic, sizeof kMagic) != 0 ||
      data[4] != kJournalVersion) {
    return r;
  }
  size_t pos = kJournalHeaderSize;
  while (pos < size) {
    size_t frame = FrameLength(data + pos, size - pos);
    if (frame == 0) {
      break;
    }
    size_t payload = frame - kLengthBytes - kCrcBytes;
    uint32_t crc = static_cast<uint32_t>(Le(data + pos + kLengthBytes + payload, 4));
    // Apply sees a payload only once its checksum matches, and it refuses before changing
    // anything, so a failed record leaves the rows as the earlier ones made them.
    if (crc != Crc32(data + pos, kLengthBytes + payload) || !Apply(data + pos + kLengthBytes, payload, &r)) {
      break;
    }
    ++r.records;
    pos += frame;
  }
  // Only records that were applied have moved `pos`, so this is where the file can be cut and
  // appended to again.
  r.soundBytes = pos;
  // What follows the last sound record: the frames that still fit, and a
  // last piece that does not, each a change that is lost.
  while (pos < size) {
    // A frame is at least 6 bytes, so the loop always advances. With 25 bytes left that hold two
    // deletes of 11 and a piece of 3, `dropped` becomes 3.
    size_t frame = FrameLength(data + pos, size - pos);
    ++r.dropped;
    pos = frame == 0 ? size : pos + frame;
  }
  return r;
}

void AppendJournalHeader(std::vector<uint8_t>* out) {
  out->insert(out->end(), kMagic, kMagic + sizeof kMagic);
  out->push_back(kJournalVersion);
}

void AppendJournalAdd(std::vector<uint8_t>* out, const JournalBasis& basis, int32_t live, uint64_t time,
                      const LocalTime* localTime) {
  size_t start = OpenRecord(out, KindAdd);
  Put(out, static_cast<uint32_t>(basis.mode), 4);
  Put(out, basis.startTime, 8);
  Put(out, static_cast<uint32_t>(live), 4);
  Put(out, time, 8);
  out->push_back(localTime != nullptr ? 1 : 0);
  // Without a local time, zeros are written all the same, because Apply takes an add of one size
  // only.
  LocalTime t = localTime != nullptr ? *localTime : LocalTime{};
  for (uint16_t field : {t.wYear, t.wMonth, t.wDayOfWeek, t.wDay, t.wHour, t.wMinute, t.wSecond, t.wMilliseconds}) {
    Put(out, field, 2);
  }
  CloseRecord(out, start);
}

void AppendJournalComment(std::vector<uint8_t>* out, uint32_t row, const char* text) {
  size_t start = OpenRecord(out, KindComment);
  Put(out, row, 4);
  // Cut to what Apply accepts: a longer comment would end the replay at this record.
  size_t length = strnlen(text, kCommentBytesMax);
  out->insert(out->end(), text, text + length);
  CloseRecord(out, start);
}

void AppendJournalDelete(std::vector<uint8_t>* out, uint32_t row) {
  size_t start = OpenRecord(out, KindDelete);
  Put(out, row, 4);
  CloseRecord(out, start);
}

void JournalQuestion(const JournalReplay& replay, char* out, size_t size) {
  size_t n = replay.rows.size();
  int used = n == 1 ? std::snprintf(out, size, "Restore the 1 result of the last run?")
                    : std::snprintf(out, size, "Restore the %zu results of the last run?", n);
  // snprintf returns the length it wanted, so `used` can reach `size` or more when the text was
  // cut; the subtraction below would then wrap.
  if (replay.dropped == 0 || used < 0 || static_cast<size_t>(used) >= size) {
    return;
  }
  if (replay.dropped == 1) {
    std::snprintf(out + used, size - static_cast<size_t>(used),
                  "\n\nThe last change to the list could not be read and is left out.");
  } else {
    std::snprintf(out + used, size - static_cast<size_t>(used),
                  "\n\nThe last %zu changes to the list could not be read and are left out.",
                  replay.dropped);
  }
}
