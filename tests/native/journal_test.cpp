// The recovery journal: what it gives back, how much of a damaged one it
// keeps, and the question it asks with.
#include "results/journal.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

const LocalTime kMorning{2024, 5, 5, 17, 9, 30, 15, 250};  // all eight fields set
const JournalBasis kCountdown{ModeCountdown, 600000};

bool SameTime(const LocalTime& a, const LocalTime& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Three Snaps and a comment on the second, as a run makes them; `ends`
// receives where each record ends.
Bytes ThreeSnapsAndAComment(std::vector<size_t>* ends = nullptr) {
  Bytes b;
  AppendJournalHeader(&b);
  auto mark = [&] {
    if (ends) ends->push_back(b.size());
  };
  AppendJournalAdd(&b, kCountdown, 1, 600000, &kMorning);
  mark();
  AppendJournalAdd(&b, kCountdown, 1, 512345, &kMorning);
  mark();
  AppendJournalAdd(&b, kCountdown, 0, 498000, nullptr);
  mark();
  AppendJournalComment(&b, 1, "second lap");
  mark();
  return b;
}

JournalReplay Replay(const Bytes& b, size_t size) { return ReplayJournal(b.data(), size); }

TEST(Journal, GivesBackRowsTimesLocalTimesAndComments) {
  Bytes b = ThreeSnapsAndAComment();
  JournalReplay r = Replay(b, b.size());
  ASSERT_EQ(r.rows.size(), 3u);
  EXPECT_EQ(r.records, 4u);
  EXPECT_EQ(r.soundBytes, b.size());
  EXPECT_EQ(r.dropped, 0u);
  EXPECT_EQ(r.basis.mode, ModeCountdown);
  EXPECT_EQ(r.basis.startTime, 600000u);
  const struct {
    int32_t live;
    uint64_t time;
    int32_t hasLocalTime;
    const char* comment;
  } expected[] = {{1, 600000, 1, ""}, {1, 512345, 1, "second lap"}, {0, 498000, 0, ""}};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(r.rows[i].live, expected[i].live);
    EXPECT_EQ(r.rows[i].time, expected[i].time);
    EXPECT_EQ(r.rows[i].hasLocalTime, expected[i].hasLocalTime);
    EXPECT_TRUE(SameTime(r.rows[i].localTime, expected[i].hasLocalTime ? kMorning : LocalTime{}));
    EXPECT_STREQ(r.rows[i].comment, expected[i].comment);
  }
}

TEST(Journal, DeletionsShiftTheRowsThatLaterRecordsName) {
  Bytes b;
  AppendJournalHeader(&b);
  for (uint64_t t : {1000, 2000, 3000, 4000}) {
    AppendJournalAdd(&b, {ModeStopwatch, 0}, 1, t, nullptr);
  }
  AppendJournalComment(&b, 3, "last");
  AppendJournalDelete(&b, 1);         // 2000 goes
  AppendJournalComment(&b, 1, "was third");
  AppendJournalDelete(&b, 2);         // the one with "last" goes
  AppendJournalAdd(&b, {ModeClock, 0}, 0, 5000, nullptr);
  JournalReplay r = Replay(b, b.size());
  ASSERT_EQ(r.rows.size(), 3u);
  EXPECT_EQ(r.rows[0].time, 1000u);
  EXPECT_EQ(r.rows[1].time, 3000u);
  EXPECT_STREQ(r.rows[1].comment, "was third");
  EXPECT_EQ(r.rows[2].time, 5000u);
  EXPECT_EQ(r.basis.mode, ModeClock);  // the last added row's
  EXPECT_EQ(r.dropped, 0u);
}

TEST(Journal, CommentsKeepTheirBytesUpTo127) {
  std::string longest(200, 'x');
  longest[126] = '>';
  const std::string cases[] = {"", "tab\there \xE9\xFF", longest};
  for (const std::string& text : cases) {
    SCOPED_TRACE(text.size());
    Bytes b;
    AppendJournalHeader(&b);
    AppendJournalAdd(&b, {ModeStopwatch, 0}, 1, 1, nullptr);
    AppendJournalComment(&b, 0, "old");
    AppendJournalComment(&b, 0, text.c_str());
    JournalReplay r = Replay(b, b.size());
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(std::string(r.rows[0].comment), text.substr(0, 127));
  }
}

// Every length from the start of the last record to one byte short of its
// end: the rows as they were before it, and one change left out.
TEST(Journal, CutAtEveryByteOfTheLastRecordKeepsWhatCameBefore) {
  std::vector<size_t> ends;
  Bytes b = ThreeSnapsAndAComment(&ends);
  size_t lastStart = ends[ends.size() - 2];
  for (size_t size = lastStart; size < b.size(); ++size) {
    SCOPED_TRACE(size);
    JournalReplay r = Replay(b, size);
    ASSERT_EQ(r.rows.size(), 3u);
    EXPECT_STREQ(r.rows[1].comment, "");
    EXPECT_EQ(r.records, 3u);
    EXPECT_EQ(r.soundBytes, lastStart);
    EXPECT_EQ(r.dropped, size > lastStart ? 1u : 0u);
  }
}

TEST(Journal, HoldsNothingWithoutItsHeader) {
  Bytes b = ThreeSnapsAndAComment();
  Bytes other = b;
  other[3] = 'X';
  Bytes newer = b;
  newer[4] = kJournalVersion + 1;
  const struct {
    const char* name;
    const Bytes* bytes;
    size_t size;
  } cases[] = {{"0 bytes", &b, 0}, {"1 byte", &b, 1}, {"header cut", &b, kJournalHeaderSize - 1},
               {"another file", &other, other.size()}, {"another version", &newer, newer.size()}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    JournalReplay r = Replay(*c.bytes, c.size);
    EXPECT_TRUE(r.rows.empty());
    EXPECT_EQ(r.records, 0u);
    EXPECT_EQ(r.soundBytes, 0u);
  }
  JournalReplay header = Replay(b, kJournalHeaderSize);
  EXPECT_TRUE(header.rows.empty());
  EXPECT_EQ(header.soundBytes, kJournalHeaderSize);
  EXPECT_EQ(header.dropped, 0u);
}

// A record whose bytes changed, or whose checksum holds but whose content
// cannot apply to the list: it and everything after it are left out, and
// counted.
TEST(Journal, ADamagedRecordEndsTheRowsItsRecordsCounted) {
  std::vector<size_t> ends;
  Bytes good = ThreeSnapsAndAComment(&ends);
  auto withRecord = [&](void (*append)(Bytes*)) {
    Bytes b(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(ends[1]));
    append(&b);
    b.insert(b.end(), good.begin() + static_cast<std::ptrdiff_t>(ends[1]), good.end());
    return b;
  };
  Bytes flipped = good;
  flipped[ends[0] + 10] ^= 0x04;  // a byte of the second Snap's time
  const struct {
    const char* name;
    Bytes bytes;
    size_t rows, dropped;
  } cases[] = {
      {"a changed byte", flipped, 1, 3},
      {"a comment for a row not there", withRecord([](Bytes* b) { AppendJournalComment(b, 2, "x"); }), 2, 3},
      {"a deletion of a row not there", withRecord([](Bytes* b) { AppendJournalDelete(b, 7); }), 2, 3},
      {"an unknown kind", withRecord([](Bytes* b) {
         size_t at = b->size();
         AppendJournalDelete(b, 0);
         (*b)[at + 2] = 9;  // the kind, then a checksum that fits it again
         uint32_t crc = Crc32(b->data() + at, b->size() - at - 4);
         for (int i = 0; i < 4; ++i) (*b)[b->size() - 4 + i] = static_cast<uint8_t>(crc >> (8 * i));
       }),
       2, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    JournalReplay r = Replay(c.bytes, c.bytes.size());
    EXPECT_EQ(r.rows.size(), c.rows);
    EXPECT_EQ(r.dropped, c.dropped);
    EXPECT_LT(r.soundBytes, c.bytes.size());
  }
}

TEST(Journal, ChecksumIsCrc32) {
  const char* check = "123456789";
  EXPECT_EQ(Crc32(reinterpret_cast<const uint8_t*>(check), 9), 0xCBF43926u);
}

TEST(Journal, QuestionCountsTheRowsAndWhatWasLeftOut) {
  const struct {
    size_t rows, dropped;
    const char* text;
  } cases[] = {
      {3, 0, "Restore the 3 results of the last run?"},
      {1, 0, "Restore the 1 result of the last run?"},
      {3, 1, "Restore the 3 results of the last run?\n\nThe last change to the list could not be read and is "
             "left out."},
      {12, 4, "Restore the 12 results of the last run?\n\nThe last 4 changes to the list could not be read and "
              "are left out."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    JournalReplay r;
    r.rows.resize(c.rows);
    r.dropped = c.dropped;
    char text[256];
    JournalQuestion(r, text, sizeof text);
    EXPECT_STREQ(text, c.text);
  }
}

}  // namespace
