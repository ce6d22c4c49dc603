// The stopwatch file: decoding and encoding of the "QOLT" version 7 layout.
#include "results/stopwatch_file.h"

#include <bit>
#include <cstring>
#include <new>

namespace {

constexpr char kMagic[4] = {'Q', 'O', 'L', 'T'};
constexpr size_t kRecordFixed = 1 + 8 + 1;  // live, time, has-local-time
constexpr size_t kLocalTimeBytes = 12;

bool HasStartTime(int32_t mode) { return mode == ModeCountdown || mode == ModeCountUp; }

// Kept inline: the decoder asks it of every record with a local time.
inline bool ValidDate(const LocalTime& t) {
  static const uint8_t kDays[13] = {0, 31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (t.wYear < 1601 || t.wYear > 30827 || t.wMonth < 1 || t.wMonth > 12 || t.wDay < 1 ||
      t.wDay > kDays[t.wMonth] || t.wHour > 23 || t.wMinute > 59 || t.wSecond > 59) {
    return false;
  }
  if (t.wMonth == 2 && t.wDay == 29) {
    return (t.wYear % 4 == 0 && t.wYear % 100 != 0) || t.wYear % 400 == 0;
  }
  return true;
}

// Little-endian numbers at `p`; the callers have checked the bytes are there.
// On a little-endian machine that is one plain load.
uint64_t Le(const uint8_t* p, int bytes) {
  uint64_t v = 0;
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(&v, p, static_cast<size_t>(bytes));
  } else {
    for (int i = bytes - 1; i >= 0; --i) {
      v = v << 8 | p[i];
    }
  }
  return v;
}
uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(Le(p, 2)); }

// Six 16-bit fields in the file's order: hour, minute, second, day, month, year.
// The day of the week and the milliseconds are not stored: they become 0.
void ReadLocalTime(const uint8_t* p, LocalTime* t) {
  t->wHour = Le16(p);
  t->wMinute = Le16(p + 2);
  t->wSecond = Le16(p + 4);
  t->wDay = Le16(p + 6);
  t->wMonth = Le16(p + 8);
  t->wYear = Le16(p + 10);
  t->wDayOfWeek = 0;
  t->wMilliseconds = 0;
}

uint8_t* Put(uint8_t* p, uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) {
    *p++ = static_cast<uint8_t>(value >> (8 * i));
  }
  return p;
}

uint8_t* PutLocalTime(uint8_t* p, const LocalTime& t) {
  for (uint16_t field : {t.wHour, t.wMinute, t.wSecond, t.wDay, t.wMonth, t.wYear}) {
    p = Put(p, field, 2);
  }
  return p;
}

// The header's length after the version byte, 0 when it is damaged: cut
// short, or a mode or state out of range.
size_t DecodeHeader(const uint8_t* p, size_t left, StopwatchHeader* h) {
  if (left < 4) {
    return 0;
  }
  int32_t mode = static_cast<int32_t>(Le(p, 4));
  if (mode < ModeStopwatch || mode > ModeClock) {
    return 0;
  }
  size_t start = HasStartTime(mode) ? 8 : 0;
  size_t size = 4 + start + 4 + 8 + kLocalTimeBytes;
  if (left < size) {
    return 0;
  }
  int32_t state = static_cast<int32_t>(Le(p + 4 + start, 4));
  if (state < 0 || state > 6) {
    return 0;
  }
  h->mode = mode;
  h->startTime = start ? Le(p + 4, 8) : 0;
  h->state = state;
  h->engineTime = Le(p + 8 + start, 8);
  ReadLocalTime(p + 16 + start, &h->stopLocalTime);
  return size;
}

constexpr size_t kShortRecord = kRecordFixed + 2;              // no local time, no comment
constexpr size_t kLongRecord = kShortRecord + kLocalTimeBytes;  // a local time, no comment
constexpr size_t kLongestRecord = kLongRecord + UINT16_MAX;

// The length of the record at `p`, which has at least kLongRecord bytes.
// Both places the comment length may sit are read at once and the flag picks
// one, so the walk over the records waits on one load per record, not two.
inline size_t RecordLength(const uint8_t* p) {
  size_t shortSize = kShortRecord + Le16(p + kRecordFixed);
  size_t longSize = kLongRecord + Le16(p + kRecordFixed + kLocalTimeBytes);
  return p[9] != 0 ? longSize : shortSize;
}

// The length of the record at `p`, 0 when it does not end within `left`.
size_t CheckedRecordLength(const uint8_t* p, size_t left) {
  size_t size;
  if (left >= kLongRecord) {
    size = RecordLength(p);
  } else if (left >= kShortRecord && p[9] == 0) {
    size = kShortRecord + Le16(p + kRecordFixed);
  } else {
    return 0;
  }
  return size <= left ? size : 0;
}

}  // namespace

StopwatchLoadResult DecodeStopwatchFile(const uint8_t* data, size_t size, StopwatchFile* file) {
  file->recordCount = 0;
  // A file without four bytes has no "QOLT" at its start: not a stopwatch
  // file, even when what it has begins like one.
  if (size < sizeof kMagic || std::memcmp(data, kMagic, sizeof kMagic) != 0) {
    return LoadNotStopwatch;
  }
  if (size < 5 || size > kLargestStopwatchFile) {
    return LoadUnreadable;
  }
  if (data[4] != kStopwatchVersion) {
    return LoadNewerVersion;
  }
  StopwatchHeader header;
  size_t headerSize = DecodeHeader(data + 5, size - 5, &header);
  if (headerSize == 0) {
    return LoadUnreadable;
  }
  // One walk finds every record and checks that it ends within the file.
  // No record is shorter than kShortRecord, which bounds their number: the
  // offsets get room for that many (not filled beforehand; only the offsets
  // written are touched).
  size_t pos = 5 + headerSize;
  size_t most = (size - pos) / kShortRecord;
  uint32_t* at = new (std::nothrow) uint32_t[most];
  if (at == nullptr) {
    return LoadUnreadable;
  }
  file->recordAt.reset(at);
  // Up to the last kLongestRecord bytes any record fits, whatever its
  // fields say; only the tail needs the bounds checked.
  // The walk follows a pointer rather than an offset: the next record's
  // length is then one plain load away, a cycle sooner on every record.
  if (size > kLongestRecord) {
    const uint8_t* p = data + pos;
    const uint8_t* uncheckedEnd = data + size - kLongestRecord;
    while (p < uncheckedEnd) {
      *at++ = static_cast<uint32_t>(p - data);
      p += RecordLength(p);
    }
    pos = static_cast<size_t>(p - data);
  }
  while (pos < size) {
    size_t n = CheckedRecordLength(data + pos, size - pos);
    if (n == 0) {
      file->recordAt.reset();
      return LoadUnreadable;
    }
    *at++ = static_cast<uint32_t>(pos);
    pos += n;
  }
  file->header = header;
  file->data = data;
  file->recordCount = static_cast<size_t>(at - file->recordAt.get());
  return LoadDone;
}

StopwatchRecord StopwatchRecordAt(const StopwatchFile& file, size_t index) {
  const uint8_t* p = file.data + file.recordAt[index];
  StopwatchRecord r;
  r.live = p[0];
  r.time = Le(p + 1, 8);
  r.hasLocalTime = p[9];
  size_t lengthAt = kRecordFixed;
  if (r.hasLocalTime != 0) {
    ReadLocalTime(p + kRecordFixed, &r.localTime);
    r.localTimeValid = ValidDate(r.localTime);
    lengthAt += kLocalTimeBytes;
  } else {
    r.localTime = LocalTime{};
    r.localTimeValid = false;
  }
  uint16_t length = Le16(p + lengthAt);
  r.comment = reinterpret_cast<const char*>(p + lengthAt + 2);
  r.commentLength = length < kCommentMax ? length : kCommentMax;
  return r;
}

void EncodeStopwatchFile(const StopwatchHeader& header, const StopwatchRecord* records, size_t count,
                         std::vector<uint8_t>* out) {
  size_t size = HasStartTime(header.mode) ? kStopwatchHeaderLong : kStopwatchHeaderShort;
  for (size_t i = 0; i < count; ++i) {
    size += kRecordFixed + (records[i].hasLocalTime ? kLocalTimeBytes : 0) + 2 + records[i].commentLength;
  }
  out->resize(size);
  uint8_t* p = out->data();
  std::memcpy(p, kMagic, 4);
  p += 4;
  *p++ = kStopwatchVersion;
  p = Put(p, static_cast<uint32_t>(header.mode), 4);
  if (HasStartTime(header.mode)) {
    p = Put(p, header.startTime, 8);
  }
  p = Put(p, static_cast<uint32_t>(header.state), 4);
  p = Put(p, header.engineTime, 8);
  p = PutLocalTime(p, header.stopLocalTime);
  for (size_t i = 0; i < count; ++i) {
    const StopwatchRecord& rec = records[i];
    *p++ = rec.live;
    p = Put(p, rec.time, 8);
    *p++ = rec.hasLocalTime;
    if (rec.hasLocalTime) {
      p = PutLocalTime(p, rec.localTime);
    }
    p = Put(p, rec.commentLength, 2);
    if (rec.commentLength > 0) {
      std::memcpy(p, rec.comment, rec.commentLength);
      p += rec.commentLength;
    }
  }
}

bool IsValidLocalTime(const LocalTime& t) { return ValidDate(t); }

StopwatchHeader HeaderForSave(const Engine& e, uint64_t now, const LocalTime& nowLocal) {
  StopwatchHeader h{e.mode, e.startTime, e.engineState, e.engineTime, e.stopLocalTime};
  if (e.refreshTimer != 0 && e.engineState == StateRunning) {
    h.engineTime = ShownValue(e.engineTime, true, e.mode, now);
    h.stopLocalTime = nowLocal;
  }
  return h;
}

int32_t StateAfterLoad(int32_t mode, int32_t savedState) {
  bool clockRuns = savedState == StateClock && mode == ModeClock;
  if (savedState == StateInitial || savedState == StateRunning || (savedState == StateClock && !clockRuns)) {
    return StateStopped;
  }
  return savedState;
}
