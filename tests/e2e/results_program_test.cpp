// The results window and stopwatch files of the real program: placement from
// the settings, command 40001, opening and saving files through the program's
// own commands and dialogs, the results saved as text.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "resources/resource.h"
#include "tests/support/driver.h"
#include "tests/wine/results_dialog_script.h"

namespace {

using Bytes = std::vector<uint8_t>;

void Put(Bytes* b, uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) {
    b->push_back(static_cast<uint8_t>(value >> (8 * i)));
  }
}

// A stopped stopwatch file written out by hand: rows at 1 s, 2.5 s and 4 s,
// the first two with a local time, each with a comment.
Bytes RaceFile() {
  Bytes b = {'Q', 'O', 'L', 'T', 7};
  Put(&b, 0, 4);     // mode: stopwatch, no start time
  Put(&b, 3, 4);     // state: stopped
  Put(&b, 4000, 8);  // engine time
  for (uint64_t field : {9, 30, 19, 17, 5, 2024}) {
    Put(&b, field, 2);
  }
  const struct {
    uint8_t live;
    uint64_t time;
    bool local;
    std::string comment;
  } rows[] = {{1, 1000, true, "first lap"}, {1, 2500, true, "second"}, {0, 4000, false, "end"}};
  for (const auto& r : rows) {
    b.push_back(r.live);
    Put(&b, r.time, 8);
    b.push_back(r.local ? 1 : 0);
    if (r.local) {
      for (uint64_t field : {9, 30, 16, 17, 5, 2024}) {
        Put(&b, field, 2);
      }
    }
    Put(&b, r.comment.size(), 2);
    b.insert(b.end(), r.comment.begin(), r.comment.end());
  }
  return b;
}

class ResultsProgram : public testing::Test {
 protected:
  void TearDown() override { driver::Kill(&tolva); }

  void StartWith(const std::string& ini) {
    dir = driver::FreshDirectory(std::string("results-program-") +
                                 testing::UnitTest::GetInstance()->current_test_info()->name());
    ASSERT_TRUE(driver::WriteText(driver::Join(dir, "tolvatimer.ini"), ini));
    ASSERT_TRUE(driver::Start(&tolva, dir));
    results = driver::FindWindowOf("qolt_results", tolva.process.dwProcessId, 5000, false);
    ASSERT_NE(results, nullptr);
  }

  int Rows() const {
    return static_cast<int>(SendMessageA(GetDlgItem(results, IDC_RESULTS_LIST), LVM_GETITEMCOUNT, 0, 0));
  }

  // Command 40004 or 40005 with the file dialog answered by `steps`.
  std::vector<std::string> FileCommand(int command, const std::string& path,
                                       std::initializer_list<DialogScript::Step> steps) {
    DialogScript script(steps, tolva.process.dwProcessId);
    script.fileName = path;
    driver::Command(tolva.main, command);
    script.WaitForSteps();
    return script.seen;
  }

  // Writes the race file and opens it through command 40004; returns what
  // the open dialog showed.
  std::vector<std::string> OpenRace() {
    race = driver::Join(dir, "race.qolt");
    EXPECT_TRUE(driver::WriteText(race, std::string(raceBytes.begin(), raceBytes.end())));
    std::vector<std::string> seen = FileCommand(CMD_OPEN_STOPWATCH, race, {TypeNameAndConfirm});
    EXPECT_TRUE(driver::WaitFor([&] { return Rows() == 3; }));
    return seen;
  }

  driver::Tolva tolva;
  std::string dir, race;
  const Bytes raceBytes = RaceFile();
  HWND results = nullptr;
};

TEST_F(ResultsProgram, ShownAtStartWhereTheSettingsSay) {
  StartWith("[ResultsWindowPos]\r\nShow=1\r\nX=40\r\nY=50\r\nW=600\r\nH=300\r\n");
  ASSERT_TRUE(driver::WaitFor([&] { return IsWindowVisible(results) != 0; }));
  RECT r = driver::Rect(results);
  EXPECT_EQ(r.left, 40);
  EXPECT_EQ(r.top, 50);
  EXPECT_EQ(r.right - r.left, 600);
  EXPECT_EQ(r.bottom - r.top, 300);
}

TEST_F(ResultsProgram, HiddenUntilTheResultsCommand) {
  StartWith("");
  EXPECT_FALSE(IsWindowVisible(results));
  EXPECT_EQ(Rows(), 0);
  driver::Command(tolva.main, CMD_RESULTS_WINDOW);
  EXPECT_TRUE(driver::WaitFor([&] { return IsWindowVisible(results) != 0; }));
}

TEST_F(ResultsProgram, OpenedFileFillsTheListAndSavesAsText) {
  StartWith("[ColumnWidth]\r\nPCTime=0\r\n");
  std::vector<std::string> seen = OpenRace();
  ASSERT_EQ(Rows(), 3);
  ASSERT_GE(seen.size(), 3u);
  EXPECT_EQ(seen[1], "Tolva Stopwatch files (*.qolt; *.qol)");
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(results, IDC_RESULTS_COPY)));

  // Saved as text through the window's own button and dialog (the clipboard
  // is shared with every other test running in the prefix).
  std::string textFile = driver::Join(dir, "race.txt");
  DialogScript script({TypeNameAndConfirm}, tolva.process.dwProcessId);
  script.fileName = driver::Join(dir, "race");
  driver::Command(results, IDC_RESULTS_SAVE_TEXT);
  script.WaitForSteps();
  std::string text;
  driver::WaitFor([&] { return !(text = driver::ReadText(textFile)).empty(); });
  std::vector<std::string> lines;
  for (size_t at = 0, end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2) {
    lines.push_back(text.substr(at, end - at));
  }
  ASSERT_EQ(lines.size(), 3u) << text;
  const struct {
    const char *start, *percents, *end;
  } expected[] = {{"1\t", "\t25.0%\t", "\t25.0%\tfirst lap"},
                  {"2\t", "\t62.5%\t", "\t37.5%\tsecond"},
                  {"3\t", "\t100.0%\t", "\t37.5%\tend"}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(lines[i]);
    EXPECT_EQ(lines[i].rfind(expected[i].start, 0), 0u);
    EXPECT_NE(lines[i].find(expected[i].percents), std::string::npos);
    EXPECT_EQ(lines[i].substr(lines[i].size() - std::string(expected[i].end).size()), expected[i].end);
    EXPECT_EQ(std::count(lines[i].begin(), lines[i].end(), '\t'), 5) << "PC Time left out";
  }
}

TEST_F(ResultsProgram, SavedFileKeepsTheRowsByteForByte) {
  StartWith("");
  OpenRace();
  ASSERT_EQ(Rows(), 3);
  const Bytes& bytes = raceBytes;
  std::string copy = driver::Join(dir, "copy");
  FileCommand(CMD_SAVE_STOPWATCH, copy, {TypeNameAndConfirm});
  std::string saved;
  driver::WaitFor([&] { return !(saved = driver::ReadText(copy + ".qolt")).empty(); });  // the default extension
  ASSERT_EQ(saved.size(), bytes.size());
  EXPECT_EQ(saved.substr(0, 9), std::string(bytes.begin(), bytes.begin() + 9)) << "magic, version, mode";
  EXPECT_EQ(saved.substr(13), std::string(bytes.begin() + 13, bytes.end())) << "time, stop time and rows";
}

TEST_F(ResultsProgram, RefusedFileIsReportedAndChangesNothing) {
  StartWith("");
  OpenRace();
  ASSERT_EQ(Rows(), 3);
  std::string bad = driver::Join(dir, "bad.qolt");
  const Bytes& bytes = raceBytes;
  const struct {
    std::string bytes;
    const char* message;
  } cases[] = {
      {"QOLX\x07", "This is not a Tolva Stopwatch file"},
      {"", "This is not a Tolva Stopwatch file"},
      {std::string("QOLT\x08", 5), "This file can be read by new versions of Tolva Stopwatch only"},
      {std::string(bytes.begin(), bytes.end() - 1), "An error has occured while loading"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    ASSERT_TRUE(driver::WriteText(bad, c.bytes));
    std::vector<std::string> seen = FileCommand(CMD_OPEN_STOPWATCH, bad, {TypeNameAndConfirm, AnswerOk});
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen[seen.size() - 2], "Tolva Stopwatch - Error");
    EXPECT_EQ(seen.back(), c.message);
    EXPECT_EQ(Rows(), 3);
  }
}

}  // namespace
