// libFuzzer target: the recovery journal's reader on any bytes. What it
// reads must be sound: only the bytes it counts as sound give the same rows
// with nothing dropped, every comment is terminated, the rows written again
// read back the same, and a record appended after the sound part is read.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "results/journal.h"

namespace {

bool SameRows(const JournalReplay& a, const JournalReplay& b) {
  if (a.rows.size() != b.rows.size()) {
    return false;
  }
  for (size_t i = 0; i < a.rows.size(); ++i) {
    const JournalRow &x = a.rows[i], &y = b.rows[i];
    if (x.live != y.live || x.time != y.time || x.hasLocalTime != y.hasLocalTime ||
        std::memcmp(&x.localTime, &y.localTime, sizeof x.localTime) != 0 || std::strcmp(x.comment, y.comment) != 0) {
      return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  JournalReplay r = ReplayJournal(data, size);
  if (r.soundBytes > size || (r.soundBytes == 0 && (!r.rows.empty() || r.records != 0)) ||
      r.rows.size() > r.records || (r.soundBytes > 0 && (r.soundBytes < size) != (r.dropped > 0))) {
    std::abort();
  }
  for (const JournalRow& row : r.rows) {
    if (std::memchr(row.comment, '\0', sizeof row.comment) == nullptr) {
      std::abort();
    }
  }
  if (r.soundBytes == 0) {
    return 0;
  }
  JournalReplay sound = ReplayJournal(data, r.soundBytes);
  if (!SameRows(r, sound) || sound.dropped != 0 || sound.records != r.records) {
    std::abort();
  }
  std::vector<uint8_t> again;
  AppendJournalHeader(&again);
  for (uint32_t i = 0; i < r.rows.size(); ++i) {
    const JournalRow& row = r.rows[i];
    AppendJournalAdd(&again, r.basis, row.live, row.time, row.hasLocalTime ? &row.localTime : nullptr);
    // An empty comment needs no record, but one is allowed.
    AppendJournalComment(&again, i, row.comment);
  }
  JournalReplay rewritten = ReplayJournal(again.data(), again.size());
  if (!SameRows(r, rewritten) || rewritten.dropped != 0) {
    std::abort();
  }
  std::vector<uint8_t> extended(data, data + r.soundBytes);
  AppendJournalAdd(&extended, {ModeStopwatch, 0}, 1, 42, nullptr);
  JournalReplay longer = ReplayJournal(extended.data(), extended.size());
  if (longer.rows.size() != r.rows.size() + 1 || longer.dropped != 0 || longer.rows.back().time != 42) {
    std::abort();
  }
  return 0;
}
