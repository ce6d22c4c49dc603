// The recovery journal "tolvatimer.journal": every change of the results
// list appended as it happens, so that a run that ends without a clean exit
// can give its list back. Bytes in, rows out, and back. Portable: no
// <windows.h>.
//
// Layout: "QOLJ", a version byte, then records up to the end of the file.
// A record is its payload's length (16 bits), the payload (a kind byte and
// its fields) and a CRC-32 of the length and the payload; numbers are
// little-endian. A reset of the list is not a record: it empties the file.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/time_base.h"
#include "results/result_rows.h"

constexpr uint8_t kJournalVersion = 1;
constexpr size_t kJournalHeaderSize = 5;

// What a row's units and gaps were computed from when it was added: the
// engine's mode and a countdown's start. Rows of one list share it.
struct JournalBasis {
  int32_t mode;  // EngineMode
  uint64_t startTime;
};

// A row as the journal gives it back.
struct JournalRow {
  int32_t live;
  uint64_t time;
  int32_t hasLocalTime;
  LocalTime localTime;  // every field, as it was taken
  char comment[kCommentSize];
};

// The list a journal describes.
struct JournalReplay {
  std::vector<JournalRow> rows;
  JournalBasis basis{};  // the last added row's
  size_t soundBytes = 0;  // the header and every record that was read; 0 when the header is not there
  size_t records = 0;     // records read
  size_t dropped = 0;     // records at the end that could not be read
};

// Reads a whole journal. A record cut short, one whose checksum is wrong or
// one that makes no sense for the list (a row that is not there, an unknown
// kind) ends the reading: every record before it counts, it and every record
// after it are dropped. A file cut within its header, or another file
// altogether, holds nothing.
JournalReplay ReplayJournal(const uint8_t* data, size_t size);

// The header of a new journal.
void AppendJournalHeader(std::vector<uint8_t>* out);
// One record each, appended to `out`. A comment is cut to 127 bytes.
void AppendJournalAdd(std::vector<uint8_t>* out, const JournalBasis& basis, int32_t live, uint64_t time,
                      const LocalTime* localTime);
void AppendJournalComment(std::vector<uint8_t>* out, uint32_t row, const char* text);
void AppendJournalDelete(std::vector<uint8_t>* out, uint32_t row);

// The question asked at start for a journal that holds rows: "Restore the N
// results of the last run?", and when its end was damaged, a second
// paragraph saying how many recorded changes are left out. Cut to `size`.
void JournalQuestion(const JournalReplay& replay, char* out, size_t size);

// CRC-32 (the polynomial of zip and PNG) of `size` bytes.
uint32_t Crc32(const uint8_t* data, size_t size);
