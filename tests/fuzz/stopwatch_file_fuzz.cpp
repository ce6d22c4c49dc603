// libFuzzer target: the stopwatch file decoder on any bytes. A file it takes
// must encode back to the same bytes (comments cut to 127 bytes aside),
// decode again to the same records, and decode the same with a record of the
// longest kind after it (which makes the decoder walk its records in the
// stretch where it checks no bounds).
#include <cstdlib>
#include <cstring>
#include <vector>

#include "results/stopwatch_file.h"

namespace {

std::vector<StopwatchRecord> Records(const StopwatchFile& file) {
  std::vector<StopwatchRecord> records;
  for (size_t i = 0; i < file.recordCount; ++i) {
    records.push_back(StopwatchRecordAt(file, i));
  }
  return records;
}

bool Same(const StopwatchRecord& a, const StopwatchRecord& b) {
  return a.live == b.live && a.time == b.time && a.hasLocalTime == b.hasLocalTime &&
         std::memcmp(&a.localTime, &b.localTime, sizeof a.localTime) == 0 && a.localTimeValid == b.localTimeValid &&
         a.commentLength == b.commentLength && std::memcmp(a.comment, b.comment, a.commentLength) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  StopwatchFile file;
  file.recordCount = 2;  // decoding must empty it on every refusal
  StopwatchLoadResult result = DecodeStopwatchFile(data, size, &file);
  if (result != LoadDone) {
    if (result < LoadUnreadable || result > LoadNewerVersion || file.recordCount != 0) {
      std::abort();
    }
    return 0;
  }
  std::vector<StopwatchRecord> records = Records(file);
  std::vector<uint8_t> again;
  EncodeStopwatchFile(file.header, records.data(), records.size(), &again);
  bool cut = false;
  for (const StopwatchRecord& r : records) {
    if (r.commentLength > kCommentMax || r.comment < reinterpret_cast<const char*>(data) ||
        r.comment + r.commentLength > reinterpret_cast<const char*>(data) + size) {
      std::abort();
    }
    // The file's own length field sits just before the comment's bytes.
    size_t at = static_cast<size_t>(r.comment - reinterpret_cast<const char*>(data));
    cut = cut || (data[at - 2] | data[at - 1] << 8) != r.commentLength;
  }
  if (!cut && (again.size() != size || std::memcmp(again.data(), data, size) != 0)) {
    std::abort();
  }
  StopwatchFile second;
  if (DecodeStopwatchFile(again.data(), again.size(), &second) != LoadDone ||
      second.recordCount != records.size()) {
    std::abort();
  }
  std::vector<uint8_t> padded(data, data + size);
  const uint8_t kLongest[] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF};  // no local time, 65535 comment bytes
  padded.insert(padded.end(), kLongest, kLongest + sizeof kLongest);
  padded.resize(padded.size() + 0xFFFF, 'p');
  StopwatchFile third;
  if (DecodeStopwatchFile(padded.data(), padded.size(), &third) != LoadDone ||
      third.recordCount != records.size() + 1 || third.recordAt[third.recordCount - 1] != size) {
    std::abort();
  }
  for (size_t i = 0; i < records.size(); ++i) {
    if (!Same(records[i], StopwatchRecordAt(second, i)) || !Same(records[i], StopwatchRecordAt(third, i))) {
      std::abort();
    }
  }
  return 0;
}
