// Stopwatch files in process: saving and loading the results and the engine,
// the files that must leave everything as it was, and saving that never
// destroys the file it replaces.
#include <algorithm>
#include <cstring>
#include <iterator>
#include <vector>

#include "base/clock_win.h"
#include "results/results.h"
#include "results/stopwatch_file.h"
#include "tests/wine/results_test_support.h"

namespace {

using Bytes = std::vector<uint8_t>;

class StopwatchFileTest : public ResultsTest {
 protected:
  // A stopped stopwatch at 4 s with three rows: a live one with a local time
  // and a 127-character comment, a stopped one without either, a live one.
  void MakeMeasurement() {
    engine.mode = ModeStopwatch;
    engine.engineState = StateStopped;
    engine.engineTime = 4000;
    engine.stopLocalTime = Moment(2024, 5, 17, 9, 30, 19);
    LocalTime t = Moment(2024, 5, 17, 9, 30, 16);
    AddResult(1000, &t, 1);
    AddResult(2500, nullptr, 0);
    AddResult(4000, &t, 1);
    SetResultComment(0, longComment.c_str());
    SetResultComment(2, "end");
  }

  std::string longComment = "<" + std::string(125, 'm') + ">";
};

Bytes ReadBytes(const std::string& path) {
  std::string text = driver::ReadText(path);
  return Bytes(text.begin(), text.end());
}

bool WriteBytes(const std::string& path, const Bytes& bytes) {
  return driver::WriteText(path, std::string(bytes.begin(), bytes.end()));
}

int FilesIn(const std::string& dir) {
  WIN32_FIND_DATAA found;
  HANDLE h = FindFirstFileA(driver::Join(dir, "*").c_str(), &found);
  int count = 0;
  if (h != INVALID_HANDLE_VALUE) {
    do {
      count += (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
    } while (FindNextFileA(h, &found));
    FindClose(h);
  }
  return count;
}

TEST_F(StopwatchFileTest, SaveAndLoadGiveTheMeasurementBack) {
  MakeMeasurement();
  std::string path = Path("race.qolt");
  ASSERT_TRUE(SaveStopwatchFile(path.c_str()));
  EXPECT_STREQ(CurrentStopwatchFile, path.c_str());
  Bytes bytes = ReadBytes(path);
  EXPECT_EQ(bytes.size(), 33u + (24 + 127) + 12 + (24 + 3));

  ClearResults();
  engine = Engine{};
  engine.stopLocalTime.wDayOfWeek = 5;
  engine.stopLocalTime.wMilliseconds = 321;
  CurrentStopwatchFile[0] = '\0';
  ASSERT_EQ(LoadStopwatchFile(path.c_str()), LoadDone);
  EXPECT_STREQ(CurrentStopwatchFile, path.c_str());
  EXPECT_EQ(engine.mode, ModeStopwatch);
  EXPECT_EQ(engine.engineTime, 4000u);
  EXPECT_EQ(engine.stopLocalTime.wHour, 9);
  EXPECT_EQ(engine.stopLocalTime.wSecond, 19);
  EXPECT_EQ(engine.stopLocalTime.wYear, 2024);
  EXPECT_EQ(engine.stopLocalTime.wDayOfWeek, 5);  // not stored: kept
  EXPECT_EQ(engine.stopLocalTime.wMilliseconds, 321);
  ASSERT_EQ(ResultCount(), 3);
  EXPECT_EQ(ResultAt(0)->live, 1);
  EXPECT_EQ(ResultAt(1)->live, 0);
  EXPECT_EQ(ResultAt(1)->time, 2500u);
  EXPECT_EQ(ResultAt(1)->hasLocalTime, 0);
  EXPECT_EQ(ResultAt(0)->localTime.wSecond, 16);
  EXPECT_EQ(ResultAt(2)->gap, 15);
  EXPECT_EQ(Cell(0, 6), longComment);
  EXPECT_EQ(Cell(1, 6), "");
  EXPECT_EQ(Cell(2, 6), "end");
  EXPECT_EQ(Cell(1, 2), "62.5%");
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(resultsWindow, IDC_RESULTS_COPY)));

  // Saved again, the same bytes (the state is the engine's to restore).
  engine.engineState = StateStopped;
  std::string again = Path("again.qolt");
  ASSERT_TRUE(SaveStopwatchFile(again.c_str()));
  EXPECT_EQ(ReadBytes(again), bytes);
}

TEST_F(StopwatchFileTest, EmptyListSavesOnlyTheHeader) {
  engine.mode = ModeCountdown;
  engine.startTime = 60000;
  engine.engineTime = 60000;
  engine.engineState = StateReset;
  std::string path = Path("empty.qolt");
  ASSERT_TRUE(SaveStopwatchFile(path.c_str()));
  Bytes bytes = ReadBytes(path);
  ASSERT_EQ(bytes.size(), 41u);
  AddResult(1, nullptr, 1);
  ASSERT_EQ(LoadStopwatchFile(path.c_str()), LoadDone);
  EXPECT_EQ(ResultCount(), 0);
  EXPECT_EQ(engine.startTime, 60000u);
}

TEST_F(StopwatchFileTest, RunningStopwatchLoadsStoppedAtTheValueItShowed) {
  // Started so that it shows 5 s now; the file gets the value shown at the
  // save, not the running anchor, and still says it was saved running.
  engine.mode = ModeStopwatch;
  engine.engineState = StateRunning;
  engine.refreshTimer = 1;
  uint64_t start = NowTick();
  engine.engineTime = 5000 - start;
  std::string path = Path("running.qolt");
  ASSERT_TRUE(SaveStopwatchFile(path.c_str()));
  uint64_t elapsed = NowTick() - start;
  engine = Engine{};
  ASSERT_EQ(LoadStopwatchFile(path.c_str()), LoadDone);
  EXPECT_GE(engine.engineTime, 5000u);
  EXPECT_LE(engine.engineTime, 5000u + elapsed);
  StopwatchFile file;
  Bytes bytes = ReadBytes(path);
  ASSERT_EQ(DecodeStopwatchFile(bytes.data(), bytes.size(), &file), LoadDone);
  EXPECT_EQ(file.header.state, StateRunning);
  EXPECT_EQ(file.header.engineTime, engine.engineTime);
  EXPECT_EQ(StateAfterLoad(file.header.mode, file.header.state), StateStopped);
}

TEST_F(StopwatchFileTest, RefusedFilesChangeNothing) {
  MakeMeasurement();
  std::string good = Path("good.qolt");
  ASSERT_TRUE(SaveStopwatchFile(good.c_str()));
  Bytes valid = ReadBytes(good);
  const char kCurrent[] = "C:\\before.qolt";
  const struct {
    const char* name;
    Bytes bytes;
    StopwatchLoadResult result;
  } cases[] = {
      {"not a stopwatch file", Bytes{'Q', 'O', 'L', 'X', 7}, LoadNotStopwatch},
      {"newer version", [&] { Bytes b = valid; b[4] = 8; return b; }(), LoadNewerVersion},
      {"older version", [&] { Bytes b = valid; b[4] = 6; return b; }(), LoadNewerVersion},
      {"mode 4", [&] { Bytes b = valid; b[5] = 4; return b; }(), LoadUnreadable},
      {"state 7", [&] { Bytes b = valid; b[9] = 7; return b; }(), LoadUnreadable},
      {"cut inside the last record", Bytes(valid.begin(), valid.end() - 1), LoadUnreadable},
      {"cut inside the header", Bytes(valid.begin(), valid.begin() + 20), LoadUnreadable},
      {"empty", Bytes{}, LoadNotStopwatch},
      {"three bytes of the magic", Bytes{'Q', 'O', 'L'}, LoadNotStopwatch},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ClearResults();
    engine = Engine{};
    engine.mode = ModeCountdown;
    engine.startTime = 90000;
    engine.engineTime = 12345;
    AddResult(90000, nullptr, 1);
    SetResultComment(0, "kept");
    lstrcpynA(CurrentStopwatchFile, kCurrent, MAX_PATH);
    std::string path = Path("bad.qolt");
    ASSERT_TRUE(WriteBytes(path, c.bytes));
    EXPECT_EQ(LoadStopwatchFile(path.c_str()), c.result);
    EXPECT_EQ(engine.mode, ModeCountdown);
    EXPECT_EQ(engine.startTime, 90000u);
    EXPECT_EQ(engine.engineTime, 12345u);
    EXPECT_STREQ(CurrentStopwatchFile, kCurrent);
    ASSERT_EQ(ResultCount(), 1);
    EXPECT_EQ(Cell(0, 6), "kept");
  }
  EXPECT_EQ(LoadStopwatchFile(Path("missing.qolt").c_str()), LoadUnreadable);
  EXPECT_EQ(ResultCount(), 1);
}

TEST_F(StopwatchFileTest, FileRowsAreCutAndCheckedOnLoad) {
  // One row with a 200-byte comment and an impossible date (31 February).
  StopwatchHeader header{ModeStopwatch, 0, StateSnapped, 2000, Moment(2024, 1, 1, 0, 0, 0)};
  std::string comment(200, 'k');
  StopwatchRecord rec{};
  rec.live = 0;
  rec.time = 2000;
  rec.hasLocalTime = 1;
  rec.localTime = Moment(2024, 2, 31, 12, 0, 0);
  rec.comment = comment.data();
  rec.commentLength = 200;
  Bytes bytes;
  EncodeStopwatchFile(header, &rec, 1, &bytes);
  std::string path = Path("odd.qolt");
  ASSERT_TRUE(WriteBytes(path, bytes));
  ASSERT_EQ(LoadStopwatchFile(path.c_str()), LoadDone);
  ASSERT_EQ(ResultCount(), 1);
  EXPECT_EQ(Cell(0, 6), comment.substr(0, 127));
  EXPECT_EQ(Cell(0, 5), "");
  EXPECT_EQ(ResultAt(0)->localTime.wDay, 31);  // kept as the file has it
}

TEST_F(StopwatchFileTest, ControlBytesOfCommentsStayInTheFileButNotInTheText) {
  const std::string comments[] = {"split\tcell", "two\r\nlines", std::string("\x01\x1F\x7F|", 4), "plain"};
  StopwatchHeader header{ModeStopwatch, 0, StateStopped, 4000, Moment(2024, 1, 1, 0, 0, 0)};
  std::vector<StopwatchRecord> records;
  for (size_t i = 0; i < std::size(comments); ++i) {
    StopwatchRecord rec{};
    rec.time = 1000 * (i + 1);
    rec.comment = comments[i].data();
    rec.commentLength = static_cast<uint16_t>(comments[i].size());
    records.push_back(rec);
  }
  Bytes bytes;
  EncodeStopwatchFile(header, records.data(), records.size(), &bytes);
  std::string path = Path("controls.qolt");
  ASSERT_TRUE(WriteBytes(path, bytes));
  ASSERT_EQ(LoadStopwatchFile(path.c_str()), LoadDone);

  // Each row is one line of seven cells, its comment blanked where it had
  // control bytes; the clipboard and the text file agree.
  CopyResultsToClipboard();
  std::string text = driver::ClipboardText();
  std::string file = Path("controls.txt");
  ASSERT_TRUE(WriteResultsTextFile(file.c_str()));
  EXPECT_EQ(driver::ReadText(file), text);
  const char* shown[] = {"split cell", "two  lines", "   |", "plain"};
  size_t lineStart = 0;
  for (const char* comment : shown) {
    SCOPED_TRACE(comment);
    size_t lineEnd = text.find("\r\n", lineStart);
    ASSERT_NE(lineEnd, std::string::npos);
    std::string line = text.substr(lineStart, lineEnd - lineStart);
    EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), 6);
    EXPECT_EQ(line.substr(line.rfind('\t') + 1), comment);
    lineStart = lineEnd + 2;
  }
  EXPECT_EQ(lineStart, text.size());

  // Saved again, the file has the bytes it was loaded from.
  engine.engineState = StateStopped;
  std::string again = Path("again.qolt");
  ASSERT_TRUE(SaveStopwatchFile(again.c_str()));
  EXPECT_EQ(ReadBytes(again), bytes);
}

TEST_F(StopwatchFileTest, FailedSaveLeavesTheOldFileAndNoLitter) {
  MakeMeasurement();
  std::string path = Path("kept.qolt");
  const std::string old = "the old file's bytes";
  ASSERT_TRUE(driver::WriteText(path, old));
  ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY));
  int files = FilesIn(dir);
  lstrcpynA(CurrentStopwatchFile, "C:\\before.qolt", MAX_PATH);
  EXPECT_FALSE(SaveStopwatchFile(path.c_str()));
  EXPECT_EQ(driver::ReadText(path), old);
  EXPECT_EQ(FilesIn(dir), files);
  EXPECT_STREQ(CurrentStopwatchFile, "C:\\before.qolt");
  SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);

  // A folder in the way: the new file is written, cannot take its place,
  // and is removed again.
  std::string folder = Path("folder.qolt");
  ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
  EXPECT_FALSE(SaveStopwatchFile(folder.c_str()));
  EXPECT_EQ(FilesIn(dir), files);
  EXPECT_FALSE(SaveStopwatchFile(Path("no such folder\\x.qolt").c_str()));
  EXPECT_STREQ(CurrentStopwatchFile, "C:\\before.qolt");
}

TEST_F(StopwatchFileTest, SaveReplacesALongerFileWhole) {
  std::string path = Path("over.qolt");
  ASSERT_TRUE(driver::WriteText(path, std::string(10000, 'z')));
  int files = FilesIn(dir);
  ASSERT_TRUE(SaveStopwatchFile(path.c_str()));
  EXPECT_EQ(ReadBytes(path).size(), 33u);
  EXPECT_EQ(FilesIn(dir), files);
}

}  // namespace

namespace {

TEST_F(StopwatchFileTest, SaveDialogOffersTheFiltersAndAddsTheExtension) {
  char path[MAX_PATH] = "";
  DialogScript script{TypeNameAndConfirm};
  script.fileName = Path("race1");
  ASSERT_TRUE(ChooseStopwatchFile(resultsWindow, true, path));
  EXPECT_EQ(std::string(path), Path("race1.qolt"));
  ASSERT_GE(script.seen.size(), 4u);
  EXPECT_EQ(script.seen[1], "Tolva Stopwatch files (*.qolt; *.qol)");
  EXPECT_EQ(script.seen[2], "All files (*.*)");
}

TEST_F(StopwatchFileTest, OpenDialogStartsFromTheCurrentFileAndMayBeCancelled) {
  std::string current = Path("current.qolt");
  ASSERT_TRUE(driver::WriteText(current, ""));
  lstrcpynA(CurrentStopwatchFile, current.c_str(), MAX_PATH);
  char path[MAX_PATH] = "";
  {
    DialogScript script{Cancel};
    EXPECT_FALSE(ChooseStopwatchFile(resultsWindow, false, path));
    ASSERT_GE(script.seen.size(), 4u);
    EXPECT_NE(script.seen.back().find("current"), std::string::npos);
  }
  {
    DialogScript script{TypeNameAndConfirm};
    script.fileName = current;
    EXPECT_TRUE(ChooseStopwatchFile(resultsWindow, false, path));
    EXPECT_EQ(std::string(path), current);
  }
}

TEST_F(StopwatchFileTest, TextFileThatCannotBeWrittenShowsTheError) {
  AddResult(1000, nullptr, 1);
  std::string path = Path("locked.txt");
  ASSERT_TRUE(driver::WriteText(path, "old"));
  ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY));
  {
    // The name, the overwrite question, then the error.
    DialogScript script{TypeNameAndConfirm, AnswerYes, AnswerOk};
    script.fileName = path;
    SendMessageA(resultsWindow, WM_COMMAND, IDC_RESULTS_SAVE_TEXT, 0);
    ASSERT_GE(script.seen.size(), 8u);
    EXPECT_EQ(script.seen[1], "Text files (*.txt)");
    EXPECT_EQ(script.seen[2], "All files (*.*)");
    EXPECT_EQ(script.seen[6], "Tolva Stopwatch - Error");
    EXPECT_EQ(script.seen[7], "An error has occured while saving");
  }
  EXPECT_EQ(driver::ReadText(path), "old");
  SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  {
    // The dialog offers the last name again; this time the file is written.
    DialogScript script{TypeNameAndConfirm, AnswerYes};
    script.fileName = path;
    SendMessageA(resultsWindow, WM_COMMAND, IDC_RESULTS_SAVE_TEXT, 0);
    ASSERT_GE(script.seen.size(), 4u);
    EXPECT_NE(script.seen[3].find("locked"), std::string::npos);
  }
  EXPECT_EQ(driver::ReadText(path), ResultsText().text());
}

}  // namespace
