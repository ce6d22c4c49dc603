// libFuzzer target: the stopwatch file decoder on any bytes. A file it takes
// must encode back to the same bytes (comments cut to 127 bytes aside) and
// decode again to the same records.
#include <cstdlib>
#include <cstring>

#include "results/stopwatch_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  StopwatchFile file;
  int result = DecodeStopwatchFile(data, size, &file);
  if (result != LoadDone) {
    if (result < LoadUnreadable || result > LoadNewerVersion || !file.records.empty()) {
      std::abort();
    }
    return 0;
  }
  std::vector<uint8_t> again;
  EncodeStopwatchFile(file.header, file.records.data(), file.records.size(), &again);
  bool cut = false;
  for (const StopwatchRecord& r : file.records) {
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
      second.records.size() != file.records.size()) {
    std::abort();
  }
  for (size_t i = 0; i < file.records.size(); ++i) {
    const StopwatchRecord& a = file.records[i];
    const StopwatchRecord& b = second.records[i];
    if (a.live != b.live || a.time != b.time || a.hasLocalTime != b.hasLocalTime ||
        std::memcmp(&a.localTime, &b.localTime, sizeof a.localTime) != 0 || a.commentLength != b.commentLength ||
        std::memcmp(a.comment, b.comment, a.commentLength) != 0) {
      std::abort();
    }
  }
  return 0;
}
