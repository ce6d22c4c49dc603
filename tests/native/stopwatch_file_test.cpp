// The stopwatch file codec: the byte layout, round trips, and the files it
// must refuse.
#include "results/stopwatch_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// A countdown file written out by hand: mode 1 from 10 s, stopped (state 3)
// at 7 s on 28 Feb 2024 14:05:09, a live start row at 14:04:59 with the
// comment "ab" and a stopped row without local time or comment.
const Bytes kCountdownFile = {
    'Q', 'O', 'L', 'T', 7,                            // magic, version
    1, 0, 0, 0,                                       // mode
    0x10, 0x27, 0, 0, 0, 0, 0, 0,                     // start time 10000
    3, 0, 0, 0,                                       // state
    0x58, 0x1B, 0, 0, 0, 0, 0, 0,                     // engine time 7000
    14, 0, 5, 0, 9, 0, 28, 0, 2, 0, 0xE8, 0x07,       // 14:05:09 28.2.2024
    1,                                                // record 1 at 41: live
    0x10, 0x27, 0, 0, 0, 0, 0, 0,                     // time 10000
    1, 14, 0, 4, 0, 59, 0, 28, 0, 2, 0, 0xE8, 0x07,   // 14:04:59 28.2.2024
    2, 0, 'a', 'b',                                   // comment
    0,                                                // record 2 at 67: live
    0x58, 0x1B, 0, 0, 0, 0, 0, 0,                     // time 7000
    0,                                                // no local time
    0, 0,                                             // empty comment
};
// The header takes 4 + 1 + 4 + 8 + 4 + 8 + 12 = 41 bytes and record 1 takes 1 + 8 + 1 + 12 + 2 + 2
// = 26, hence 67. The tests below patch and cut the sample by these offsets, so they must move
// with its bytes.
constexpr size_t kRecord1 = 41, kRecord2 = 67;

LocalTime Time(uint16_t year, uint16_t month, uint16_t day, uint16_t hour, uint16_t minute, uint16_t second) {
  // The members not named here, such as wMilliseconds, are zero. The file has no place for them
  // either: its twelve bytes are six 16-bit fields.
  return {.wYear = year, .wMonth = month, .wDay = day, .wHour = hour, .wMinute = minute, .wSecond = second};
}

// This compares the members the file does not store as well, so a decoder that left them unset
// would fail.
bool SameTime(const LocalTime& a, const LocalTime& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The record only points at the comment's characters, so the string must outlive it. That is why
// the callers pass named strings. A null `local` gives a clear flag and an all-zero time.
StopwatchRecord Record(uint8_t live, uint64_t time, const LocalTime* local, const std::string& comment) {
  StopwatchRecord r{};
  r.live = live;
  r.time = time;
  r.hasLocalTime = local ? 1 : 0;
  if (local) r.localTime = *local;
  r.comment = comment.data();
  r.commentLength = static_cast<uint16_t>(comment.size());
  return r;
}

StopwatchLoadResult Decode(const Bytes& bytes, StopwatchFile* file) { return DecodeStopwatchFile(bytes.data(), bytes.size(), file); }

// Given to Encode together with the file's header, these records must give back the same bytes,
// provided no comment was cut in decoding.
std::vector<StopwatchRecord> Records(const StopwatchFile& f) {
  std::vector<StopwatchRecord> records;
  for (size_t i = 0; i < f.recordCount; ++i) {
    records.push_back(StopwatchRecordAt(f, i));
  }
  return records;
}

Bytes Encode(const StopwatchHeader& h, const std::vector<StopwatchRecord>& records) {
  Bytes out;
  EncodeStopwatchFile(h, records.data(), records.size(), &out);
  return out;
}

TEST(StopwatchFile, DecodesTheLayoutFieldByField) {
  StopwatchFile f;
  ASSERT_EQ(Decode(kCountdownFile, &f), LoadDone);
  EXPECT_EQ(f.header.mode, ModeCountdown);
  EXPECT_EQ(f.header.startTime, 10000u);
  EXPECT_EQ(f.header.state, 3);
  EXPECT_EQ(f.header.engineTime, 7000u);
  EXPECT_TRUE(SameTime(f.header.stopLocalTime, Time(2024, 2, 28, 14, 5, 9)));
  ASSERT_EQ(f.recordCount, 2u);
  EXPECT_EQ(StopwatchRecordAt(f, 0).live, 1);
  EXPECT_EQ(StopwatchRecordAt(f, 0).time, 10000u);
  EXPECT_EQ(StopwatchRecordAt(f, 0).hasLocalTime, 1);
  EXPECT_TRUE(SameTime(StopwatchRecordAt(f, 0).localTime, Time(2024, 2, 28, 14, 4, 59)));
  EXPECT_TRUE(StopwatchRecordAt(f, 0).localTimeValid);
  // The length ends the comment, not a zero: in the file the byte after "b" is already the next
  // record's live flag.
  EXPECT_EQ(std::string(StopwatchRecordAt(f, 0).comment, StopwatchRecordAt(f, 0).commentLength), "ab");
  EXPECT_EQ(StopwatchRecordAt(f, 1).live, 0);
  EXPECT_EQ(StopwatchRecordAt(f, 1).time, 7000u);
  EXPECT_EQ(StopwatchRecordAt(f, 1).hasLocalTime, 0);
  EXPECT_EQ(StopwatchRecordAt(f, 1).commentLength, 0);
}

TEST(StopwatchFile, EncodesTheSameBytes) {
  StopwatchHeader h{ModeCountdown, 10000, 3, 7000, Time(2024, 2, 28, 14, 5, 9)};
  LocalTime start = Time(2024, 2, 28, 14, 4, 59);
  std::string ab = "ab", none;
  // Compared with bytes written by hand, because a mistake made alike in the encoder and the
  // decoder would pass every round trip.
  EXPECT_EQ(Encode(h, {Record(1, 10000, &start, ab), Record(0, 7000, nullptr, none)}), kCountdownFile);
}

TEST(StopwatchFile, HeaderHoldsTheStartTimeOnlyInCountdownModes) {
  const struct {
    int32_t mode;
    size_t size;
  } cases[] = {{ModeStopwatch, 33}, {ModeCountdown, 41}, {ModeCountUp, 41}, {ModeClock, 33}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    // Each byte of the two 64-bit values is different, so a swapped or shifted byte shows. The
    // engine time also has its top bit set.
    StopwatchHeader h{c.mode, 0x0102030405060708, 6, 0xF0E0D0C0B0A09080, Time(2023, 12, 31, 23, 59, 58)};
    Bytes bytes = Encode(h, {});
    ASSERT_EQ(bytes.size(), c.size);
    // From the state on, a header has 4 + 8 + 12 = 24 bytes, so the state is at 9 in the short
    // header and at 17 in the long one.
    EXPECT_EQ(bytes[c.size - 24], 6);  // the state follows the mode or the start time
    StopwatchFile f;
    ASSERT_EQ(Decode(bytes, &f), LoadDone);
    EXPECT_EQ(f.header.mode, c.mode);
    // The encoder was given a start time in all four modes. Where the mode has no place for it, it
    // is dropped and reads back as 0.
    EXPECT_EQ(f.header.startTime, c.size == 41 ? h.startTime : 0u);
    EXPECT_EQ(f.header.state, 6);
    EXPECT_EQ(f.header.engineTime, h.engineTime);
    EXPECT_TRUE(SameTime(f.header.stopLocalTime, h.stopLocalTime));
    EXPECT_EQ(f.recordCount, 0u);
  }
}

TEST(StopwatchFile, RecordsRoundTrip) {
  StopwatchHeader h{ModeStopwatch, 0, 4, 61234, Time(2024, 1, 2, 3, 4, 5)};
  LocalTime t1 = Time(2024, 1, 2, 3, 4, 1), t2 = Time(1999, 12, 31, 23, 59, 59);
  std::string longest(kCommentMax, 'x'), empty, oddBytes = "tab\there \xE9\xFF";
  // Distinct first and last characters show a comment that lost one at either end or was shifted.
  longest[0] = '<';
  longest[kCommentMax - 1] = '>';
  std::vector<StopwatchRecord> in = {
      Record(1, 1000, &t1, longest), Record(0, 2500, nullptr, empty),
      Record(0x80, UINT64_MAX, &t2, oddBytes), Record(1, 0, nullptr, longest)};
  Bytes bytes = Encode(h, in);
  StopwatchFile f;
  ASSERT_EQ(Decode(bytes, &f), LoadDone);
  ASSERT_EQ(f.recordCount, in.size());
  for (size_t i = 0; i < in.size(); ++i) {
    SCOPED_TRACE(i);
    const StopwatchRecord& a = in[i];
    const StopwatchRecord& b = StopwatchRecordAt(f, i);
    EXPECT_EQ(b.live, a.live);
    EXPECT_EQ(b.time, a.time);
    EXPECT_EQ(b.hasLocalTime, a.hasLocalTime);
    EXPECT_TRUE(SameTime(b.localTime, a.localTime));
    EXPECT_EQ(std::string(b.comment, b.commentLength), std::string(a.comment, a.commentLength));
  }
  EXPECT_EQ(Encode(f.header, Records(f)), bytes);
}

TEST(StopwatchFile, EmptyCommentIsAZeroLengthWithNoBytes) {
  std::string empty;
  StopwatchHeader h{ModeStopwatch, 0, 3, 0, Time(2024, 1, 1, 0, 0, 0)};
  Bytes bytes = Encode(h, {Record(0, 5, nullptr, empty)});
  // The smallest record is 1 + 8 + 1 + 2 = 12 bytes. It starts at 33, so its comment length is at
  // 33 + 10 = 43.
  ASSERT_EQ(bytes.size(), 33u + 12u);
  EXPECT_EQ(bytes[43], 0);
  EXPECT_EQ(bytes[44], 0);
}

TEST(StopwatchFile, CommentOver127BytesIsCutAndTheRestLoads) {
  // This keeps the header and record 1 up to its comment length: flag, time, flag and local time
  // are 1 + 8 + 1 + 12 = 22 bytes. A length of 200 follows, then the text and the untouched record
  // 2.
  Bytes bytes(kCountdownFile.begin(), kCountdownFile.begin() + kRecord1 + 22);
  std::string longComment(200, 'c');
  // "L" is the last character kept and "X" the first one dropped.
  longComment[126] = 'L';
  longComment[127] = 'X';
  bytes.push_back(200);
  bytes.push_back(0);
  bytes.insert(bytes.end(), longComment.begin(), longComment.end());
  bytes.insert(bytes.end(), kCountdownFile.begin() + kRecord2, kCountdownFile.end());
  StopwatchFile f;
  ASSERT_EQ(Decode(bytes, &f), LoadDone);
  ASSERT_EQ(f.recordCount, 2u);
  EXPECT_EQ(std::string(StopwatchRecordAt(f, 0).comment, StopwatchRecordAt(f, 0).commentLength), longComment.substr(0, 127));
  // The decoder must step over all 200 bytes although it keeps 127. Otherwise record 2 would be
  // read from the middle of the text.
  EXPECT_EQ(StopwatchRecordAt(f, 1).time, 7000u);
}

TEST(StopwatchFile, EveryCutOfAValidFileIsRefusedUnlessItEndsBetweenRecords) {
  for (size_t size = 0; size <= kCountdownFile.size(); ++size) {
    SCOPED_TRACE(size);
    Bytes cut(kCountdownFile.begin(), kCountdownFile.begin() + size);
    StopwatchFile f;
    StopwatchLoadResult result = Decode(cut, &f);
    // The format stores no record count, so a file cut exactly between records can't be told from
    // a shorter valid one. Here that is at 41, 67 and 79 bytes, with 0, 1 and 2 records.
    if (size == kRecord1 || size == kRecord2 || size == kCountdownFile.size()) {
      EXPECT_EQ(result, LoadDone);
      EXPECT_EQ(f.recordCount, size == kRecord1 ? 0u : size == kRecord2 ? 1u : 2u);
    } else {
      EXPECT_EQ(result, size < 4 ? LoadNotStopwatch : LoadUnreadable);
      // A cut inside record 2 also gives no records, although record 1 was whole: a file loads
      // completely or not at all.
      EXPECT_EQ(f.recordCount, 0u);
    }
  }
}

// Files longer than the longest record (12 + 12 + 65535 bytes) are walked
// without bounds checks up to their last such stretch: rows of every kind on
// both sides of that line, and cuts in the last rows, one of them the longest.
TEST(StopwatchFile, LongFilesAreCheckedToTheirLastByte) {
  const struct {
    uint8_t hasLocalTime;
    size_t commentLength;
  } kinds[] = {{0, 0}, {1, 3}, {0x40, 127}, {0, 200}, {1, 0}, {1, 65535}};
  LocalTime t = Time(2024, 6, 1, 12, 0, 0);
  std::string comment(65535, 'c');
  std::vector<StopwatchRecord> in;
  std::vector<size_t> ends;  // where each row ends in the file
  size_t size = kStopwatchHeaderShort;
  for (int i = 0; i < 1200; ++i) {
    // i % 5 picks only the first five kinds. The longest one is placed by hand, in the middle and
    // as the third row from the end.
    const auto& kind = kinds[i == 599 || i == 1197 ? 5 : i % 5];
    StopwatchRecord r{};
    // Keeps the low byte only, so row 256 has 0 again and every value of the flag occurs.
    r.live = static_cast<uint8_t>(i);
    r.time = 1000u * i;
    r.hasLocalTime = kind.hasLocalTime;
    // Set even where the flag is 0. The size counted below then shows that the encoder leaves such
    // a time out.
    r.localTime = t;
    r.comment = comment.data();
    r.commentLength = static_cast<uint16_t>(kind.commentLength);
    in.push_back(r);
    // 12 is the fixed part of a record: flag, time, flag and comment length. A local time adds
    // another 12.
    size += 12 + (r.hasLocalTime ? 12 : 0) + kind.commentLength;
    ends.push_back(size);
  }
  Bytes bytes = Encode({ModeStopwatch, 0, 3, 0, t}, in);
  ASSERT_EQ(bytes.size(), size);
  // The file must be longer than two of the longest records, so that there are rows well before
  // the last such stretch as well as inside it.
  ASSERT_GT(size, 2 * (24 + 65535u));
  StopwatchFile f;
  ASSERT_EQ(Decode(bytes, &f), LoadDone);
  ASSERT_EQ(f.recordCount, in.size());
  for (size_t i = 0; i < in.size(); ++i) {
    SCOPED_TRACE(i);
    StopwatchRecord r = StopwatchRecordAt(f, i);
    // recordAt holds offsets into the file: the first row starts right after the header, each
    // later one where the row before it ends.
    EXPECT_EQ(f.recordAt[i], i == 0 ? kStopwatchHeaderShort : ends[i - 1]);
    EXPECT_EQ(r.live, in[i].live);
    EXPECT_EQ(r.time, in[i].time);
    EXPECT_EQ(r.hasLocalTime, in[i].hasLocalTime);
    EXPECT_EQ(r.commentLength, std::min<size_t>(in[i].commentLength, kCommentMax));
  }
  // Cut at every byte of the last two rows and of the longest row before
  // them, first, last and inside its fields: only a row's end is a file's end.
  std::vector<size_t> cuts;
  // Starts one byte before the end of the longest row and goes through the 212 and 24 bytes of the
  // last two rows, up to the whole file.
  for (size_t at = ends[1197] - 1; at <= size; ++at) {
    cuts.push_back(at);
  }
  // Offsets from the start of the longest row: 0 is the end of the row before it and still loads,
  // 9 and 10 lie around the local time flag, 11 to 13 cut into the local time, and the rest cut
  // into the comment.
  for (size_t inside : {0, 1, 9, 10, 11, 12, 13, 5000, 65534, 65535, 65536}) {
    cuts.push_back(ends[1197] - (24 + 65535) + inside);
  }
  for (size_t at : cuts) {
    SCOPED_TRACE(at);
    Bytes cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
    // The index of the row that ends exactly at the cut, or ends.size() if none does. An index of
    // n means n + 1 whole rows.
    size_t rows = static_cast<size_t>(std::find(ends.begin(), ends.end(), at) - ends.begin());
    StopwatchFile g;
    if (rows < ends.size()) {
      ASSERT_EQ(Decode(cut, &g), LoadDone);
      EXPECT_EQ(g.recordCount, rows + 1);
    } else {
      EXPECT_EQ(Decode(cut, &g), LoadUnreadable);
      EXPECT_EQ(g.recordCount, 0u);
    }
  }
}

TEST(StopwatchFile, MalformedFilesGetTheirResult) {
  // Numbers are stored low byte first, so {0, 1} over the mode reads as 256. A decoder that looked
  // at the low byte alone would take it for mode 0; "state 2^24" checks the same for the highest
  // byte. In the last record a length of 1 or a set time flag asks for bytes past the end.
  const struct {
    const char* name;
    size_t offset;
    Bytes bytes;  // written over the valid file at `offset`
    StopwatchLoadResult result;
  } cases[] = {
      {"bad magic", 3, {'X'}, LoadNotStopwatch},
      {"lower-case magic", 0, {'q', 'o', 'l', 't'}, LoadNotStopwatch},
      {"version 0", 4, {0}, LoadNewerVersion},
      {"version 6", 4, {6}, LoadNewerVersion},
      {"version 8", 4, {8}, LoadNewerVersion},
      {"mode 4", 5, {4}, LoadUnreadable},
      {"mode -1", 5, {0xFF, 0xFF, 0xFF, 0xFF}, LoadUnreadable},
      {"mode 256", 5, {0, 1}, LoadUnreadable},
      {"state 7", 17, {7}, LoadUnreadable},
      {"state -1", 17, {0xFF, 0xFF, 0xFF, 0xFF}, LoadUnreadable},
      {"state 2^24", 17, {0, 0, 0, 1}, LoadUnreadable},
      {"comment length one past the end", kRecord2 + 10, {1, 0}, LoadUnreadable},
      {"comment length 65535", kRecord1 + 22, {0xFF, 0xFF}, LoadUnreadable},
      {"local time past the end", kRecord2 + 9, {1}, LoadUnreadable},
      {"state 6 is in range", 17, {6}, LoadDone},
      {"mode 2 is in range", 5, {2}, LoadDone},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes bytes = kCountdownFile;
    std::copy(c.bytes.begin(), c.bytes.end(), bytes.begin() + c.offset);
    StopwatchFile f;
    // A count left over from an earlier load must not survive a refused file.
    f.recordCount = 3;
    EXPECT_EQ(Decode(bytes, &f), c.result);
    if (c.result != LoadDone) {
      EXPECT_EQ(f.recordCount, 0u);
    }
  }
}

// The checks go in order: the magic first, then the version, then the rest. Four right bytes alone
// are a damaged stopwatch file, and a fifth byte of 9 is enough to report the version although the
// rest of the header is absent.
TEST(StopwatchFile, FilesWithoutFourBytesAreNotStopwatchFiles) {
  const struct {
    Bytes bytes;
    StopwatchLoadResult result;
  } cases[] = {
      {{}, LoadNotStopwatch},
      {{'Q'}, LoadNotStopwatch},
      {{'Q', 'O'}, LoadNotStopwatch},
      {{'Q', 'O', 'L'}, LoadNotStopwatch},
      {{'a', 'b', 'c'}, LoadNotStopwatch},
      {{'Q', 'O', 'L', 'T'}, LoadUnreadable},
      {{'Q', 'O', 'L', 'T', 9}, LoadNewerVersion},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes.size());
    StopwatchFile f;
    EXPECT_EQ(Decode(c.bytes, &f), c.result);
  }
}

// The flags are not turned into 1 when read, so saving a loaded file gives the same bytes. 0x05
// still announces the twelve bytes of a local time.
TEST(StopwatchFile, AnyNonZeroFlagByteCountsAndIsKept) {
  Bytes bytes = kCountdownFile;
  bytes[kRecord1] = 0x80;      // live
  bytes[kRecord1 + 9] = 0x05;  // has local time
  StopwatchFile f;
  ASSERT_EQ(Decode(bytes, &f), LoadDone);
  EXPECT_EQ(StopwatchRecordAt(f, 0).live, 0x80);
  EXPECT_EQ(StopwatchRecordAt(f, 0).hasLocalTime, 0x05);
  EXPECT_EQ(Encode(f.header, Records(f)), bytes);
}

// Leap years follow the Gregorian rule: 2000 has a 29 February, 1900 has not. Both ends of the
// year range are tested too, with 1601 accepted and 1600 and 30828 refused.
TEST(StopwatchFile, ImpossibleDatesAreFlagged) {
  const struct {
    LocalTime t;
    bool valid;
  } cases[] = {
      {Time(2024, 2, 29, 0, 0, 0), true},     {Time(2023, 2, 29, 0, 0, 0), false},
      {Time(2000, 2, 29, 0, 0, 0), true},     {Time(1900, 2, 29, 0, 0, 0), false},
      {Time(2024, 4, 31, 0, 0, 0), false},    {Time(2024, 12, 31, 23, 59, 59), true},
      {Time(2024, 0, 10, 0, 0, 0), false},    {Time(2024, 13, 10, 0, 0, 0), false},
      {Time(2024, 1, 0, 0, 0, 0), false},     {Time(2024, 1, 32, 0, 0, 0), false},
      {Time(2024, 1, 1, 24, 0, 0), false},    {Time(2024, 1, 1, 0, 60, 0), false},
      {Time(2024, 1, 1, 0, 0, 60), false},    {Time(1600, 12, 31, 0, 0, 0), false},
      {Time(1601, 1, 1, 0, 0, 0), true},      {Time(30828, 1, 1, 0, 0, 0), false},
      {Time(65535, 65535, 65535, 65535, 65535, 65535), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.t.wYear << "-" << c.t.wMonth << "-" << c.t.wDay << " " << c.t.wHour
                                    << ":" << c.t.wMinute << ":" << c.t.wSecond);
    EXPECT_EQ(IsValidLocalTime(c.t), c.valid);
  }
  Bytes bytes = kCountdownFile;
  // The local time starts 10 bytes into the record, and the day is its fourth 16-bit field, 6
  // bytes further on.
  bytes[kRecord1 + 10 + 6] = 31;  // 31 February
  StopwatchFile f;
  ASSERT_EQ(Decode(bytes, &f), LoadDone);
  // An impossible date does not refuse the file. The record loads with its fields as stored, and
  // only localTimeValid tells that they are no real date.
  EXPECT_FALSE(StopwatchRecordAt(f, 0).localTimeValid);
  EXPECT_EQ(StopwatchRecordAt(f, 0).localTime.wDay, 31);
}

// While running, engineTime is an anchor to be combined with the current tick, which means nothing
// in a later session, so the shown value is saved instead. At tick 6500 the countdown gives 16500
// - 6500 = 10000. The stopwatch's -4000 is stored unsigned, and adding 6500 wraps round to 2500.
TEST(StopwatchFile, RunningEngineIsSavedAsTheValueShownAtTheSave) {
  LocalTime stopped = Time(2024, 3, 1, 8, 0, 0), now = Time(2024, 3, 1, 9, 30, 0);
  const struct {
    const char* name;
    int32_t mode, state;
    uintptr_t refreshTimer;
    uint64_t engineTime, saved;
    // Only a value worked out at the save gets the time of the save. The stopped stopwatch and the
    // clock keep the stop time they had.
    bool stopTimeIsNow;
  } cases[] = {
      {"running stopwatch: anchor + now", ModeStopwatch, StateRunning, 7, static_cast<uint64_t>(-4000), 2500, true},
      {"running countdown: anchor - now", ModeCountdown, StateRunning, 7, 16500, 10000, true},
      {"counting up after a countdown", ModeCountUp, StateRunning, 7, static_cast<uint64_t>(-6000), 500, true},
      {"stopped stopwatch as it is", ModeStopwatch, StateStopped, 0, 1234, 1234, false},
      {"running clock as it is", ModeClock, StateClock, 7, 0, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Engine e{};
    e.mode = c.mode;
    e.startTime = 30000;
    e.engineState = c.state;
    e.refreshTimer = c.refreshTimer;
    e.engineTime = c.engineTime;
    e.stopLocalTime = stopped;
    StopwatchHeader h = HeaderForSave(e, 6500, now);
    EXPECT_EQ(h.mode, c.mode);
    EXPECT_EQ(h.startTime, 30000u);
    // The state is saved as it was, so a running stopwatch is still marked running in the file.
    // StateAfterLoad turns that into stopped.
    EXPECT_EQ(h.state, c.state);
    EXPECT_EQ(h.engineTime, c.saved);
    EXPECT_TRUE(SameTime(h.stopLocalTime, c.stopTimeIsNow ? now : stopped));
  }
}

// A loaded file has no timer behind it, so a running state can't be taken over. StateClock is kept
// only together with ModeClock; the reset, stopped, snapped and expired states pass unchanged.
TEST(StopwatchFile, LoadedStatesThatWouldLockStartAndStopLoadStopped) {
  const struct {
    int32_t mode, saved, loaded;
  } cases[] = {
      {ModeStopwatch, StateRunning, StateStopped}, {ModeCountdown, StateRunning, StateStopped},
      {ModeClock, StateRunning, StateStopped},     {ModeStopwatch, StateInitial, StateStopped},
      {ModeStopwatch, StateClock, StateStopped},   {ModeCountdown, StateClock, StateStopped},
      {ModeClock, StateClock, StateClock},         {ModeStopwatch, StateReset, StateReset},
      {ModeStopwatch, StateStopped, StateStopped}, {ModeStopwatch, StateSnapped, StateSnapped},
      {ModeCountdown, StateExpired, StateExpired}, {ModeClock, StateReset, StateReset},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " state " << c.saved);
    EXPECT_EQ(StateAfterLoad(c.mode, c.saved), c.loaded);
  }
}

// The fuzz target's seeds are this codec's own files; TOLVA_WRITE_SEEDS=1
// writes them again.
TEST(StopwatchFile, FuzzSeedsAreTheEncodersBytes) {
  LocalTime t = Time(2024, 6, 1, 12, 0, 0);
  std::string hi = "hi", empty;
  const struct {
    const char* name;
    Bytes bytes;
  } seeds[] = {
      {"countdown", kCountdownFile},
      {"stopwatch_empty", Encode({ModeStopwatch, 0, 1, 0, t}, {})},
      {"clock_running", Encode({ModeClock, 0, 6, 0, t}, {Record(1, 43200000, &t, hi)})},
      {"count_up", Encode({ModeCountUp, 5000, 2, 1234, t}, {Record(0, 0, &t, empty), Record(1, 800, nullptr, hi)})},
  };
  // Only the presence of the variable counts, so any value set, even 0, writes the seeds.
  bool write = std::getenv("TOLVA_WRITE_SEEDS") != nullptr;
  for (const auto& s : seeds) {
    SCOPED_TRACE(s.name);
    std::string path = std::string(TOLVA_SOURCE_DIR) + "/tests/fuzz/corpus/stopwatch_file/" + s.name;
    if (write) {
      // The stream is a temporary that closes at the end of this statement, so the file is
      // complete before it is read below.
      std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(s.bytes.data()), s.bytes.size());
    }
    std::ifstream in(path, std::ios::binary);
    Bytes onDisk((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A missing seed reads as no bytes and fails here. A change of the encoder's layout fails here
    // too until the seeds are written again.
    EXPECT_EQ(onDisk, s.bytes);
    StopwatchFile f;
    EXPECT_EQ(Decode(onDisk, &f), LoadDone);
  }
}

}  // namespace
