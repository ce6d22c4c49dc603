// The stopwatch file: "QOLT", version 7, a header and then one record per
// results row up to the end of the file, all numbers little-endian. Plain
// bytes in, records out, and back. Portable: no <windows.h>.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/time_base.h"
#include "engine/engine.h"

constexpr uint8_t kStopwatchVersion = 7;
constexpr size_t kStopwatchHeaderShort = 33;  // modes 0 and 3: no start time
constexpr size_t kStopwatchHeaderLong = 41;   // modes 1 and 2 store StartTime
constexpr uint16_t kCommentMax = 127;         // characters a row's comment holds
// Larger files are refused as damaged: a results list of that size cannot
// have been saved by this program. It also keeps every offset within 32 bits.
constexpr size_t kLargestStopwatchFile = size_t{1} << 30;

// What loading a stopwatch file gives; the main window turns all but
// LoadDone into its messages.
enum class StopwatchLoadResult : int {
  LoadDone = -1,
  LoadUnreadable = 0,    // cannot be opened, or damaged (ends early, mode or state out of range)
  LoadNotStopwatch = 1,  // the first four bytes are not "QOLT", or there are not four
  LoadNewerVersion = 2,  // the version byte is not 7
};
using enum StopwatchLoadResult;

struct StopwatchHeader {
  int32_t mode;             // EngineMode, 0..3
  uint64_t startTime;       // stored only in ModeCountdown and ModeCountUp
  int32_t state;            // EngineStateRow, 0..6
  uint64_t engineTime;
  LocalTime stopLocalTime;  // day of the week and milliseconds are not stored
};

// One results row as the file holds it. The comment is not terminated: it
// points into the decoded buffer (or, for encoding, the caller's text).
struct StopwatchRecord {
  uint64_t time;
  const char* comment;
  LocalTime localTime;     // day of the week and milliseconds 0
  uint16_t commentLength;  // decoding cuts it to kCommentMax
  uint8_t live;            // any byte; only zero versus non-zero matters
  uint8_t hasLocalTime;    // any byte; non-zero: localTime follows in the file
  bool localTimeValid;     // decoding: localTime is a date and time that exists
};

// A decoded file. The records stay in the decoded bytes, which the caller
// keeps: decoding only finds where each one starts, and StopwatchRecordAt
// reads one out when it is wanted.
struct StopwatchFile {
  StopwatchHeader header;
  const uint8_t* data = nullptr;         // the decoded bytes
  std::unique_ptr<uint32_t[]> recordAt;  // offset in `data` of each record, in file order
  size_t recordCount = 0;
};

// Checks the whole buffer before it gives anything: on any result but
// LoadDone `file->recordCount` is 0. A file whose offsets find no memory is
// refused as unreadable.
StopwatchLoadResult DecodeStopwatchFile(const uint8_t* data, size_t size, StopwatchFile* file);

// Record `index` of a decoded file (index < recordCount); its comment
// points into the file's bytes and is cut to kCommentMax.
StopwatchRecord StopwatchRecordAt(const StopwatchFile& file, size_t index);

// Replaces `out` with the file's bytes.
void EncodeStopwatchFile(const StopwatchHeader& header, const StopwatchRecord* records, size_t count,
                         std::vector<uint8_t>* out);

// A date and time the calendar has (years 1601 to 30827, the range the
// system's date functions accept).
bool IsValidLocalTime(const LocalTime& t);

// The header that saving writes for the engine `e` at the moment `now` with
// the local time `nowLocal`. A running engine's EngineTime is only an anchor
// on this session's clock, meaningless in another run: the file gets the
// value shown at `now` and `nowLocal` as the stop time instead, so that it
// loads as that value stopped at that moment. The state stays as it is.
StopwatchHeader HeaderForSave(const Engine& e, uint64_t now, const LocalTime& nowLocal);

// The state a loaded file puts the engine into. A file saved while the engine
// ran (state 2), one of state 0, or one that says the clock runs (state 6) in
// another mode would leave an engine in which Start and Stop both refuse
// until a Reset: those load stopped at the saved value (state 3). State 6 in
// the clock means: start the clock.
int32_t StateAfterLoad(int32_t mode, int32_t savedState);
