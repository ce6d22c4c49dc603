// The recovery journal in the real program: a run killed after its Snaps
// gives them back at the next start, a damaged end is said, a clean exit, a
// reset and a save leave nothing to offer, and what is saved and then added
// to comes back whole.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>

#include "tests/support/driver.h"
#include "tests/support/program_test.h"
#include "tests/wine/results_dialog_script.h"

namespace {

struct Journal : driver::ProgramTest {
  HWND results = nullptr;

  std::string JournalPath() const { return driver::Join(dir, "tolvatimer.journal"); }
  bool JournalExists() const { return GetFileAttributesA(JournalPath().c_str()) != INVALID_FILE_ATTRIBUTES; }

  void Launch() {
    ASSERT_TRUE(driver::Start(&tolva, dir));
    results = driver::FindWindowOf("qolt_results", tolva.process.dwProcessId, 5000, false);
    ASSERT_NE(results, nullptr);
  }
  HWND List() const { return GetDlgItem(results, IDC_RESULTS_LIST); }
  int Rows() const { return static_cast<int>(SendMessageA(List(), LVM_GETITEMCOUNT, 0, 0)); }

  // Start/Stop and then `count` Snaps; `startRows` is 1 where the start
  // makes a row (a countdown's first).
  void RunAndSnap(int count, int startRows = 0) {
    int before = Rows() + startRows;
    driver::Command(tolva.main, CMD_START_STOP);
    ASSERT_TRUE(driver::WaitFor([&] { return Rows() == before; }));
    for (int i = 1; i <= count; ++i) {
      Sleep(30);
      driver::Command(tolva.main, CMD_SNAP);
      ASSERT_TRUE(driver::WaitFor([&] { return Rows() == before + i; }));
    }
  }

  // Types `text` (small letters and blanks) as the comment of `row`, as a
  // user does: a right click on the row, the keys, Enter.
  void Comment(int row, const char* text) {
    driver::Command(tolva.main, CMD_RESULTS_WINDOW);
    ASSERT_TRUE(driver::WaitFor([&] { return IsWindowVisible(results) != 0; }));
    driver::InputLock inputLock;
    SetForegroundWindow(results);
    driver::WaitFor([&] { return GetForegroundWindow() == results; }, 1000);
    RECT cell = driver::ListItemRect(List(), row);
    POINT at{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
    ClientToScreen(List(), &at);
    driver::ClickAt(at.x, at.y, true);
    HWND edit = nullptr;
    ASSERT_TRUE(driver::WaitFor([&] { return (edit = driver::FindChild(List(), "Edit")) != nullptr; }));
    for (const char* c = text; *c != '\0'; ++c) {
      driver::PressKey(*c == ' ' ? VK_SPACE : static_cast<WORD>(*c - 'a' + 'A'));
    }
    driver::PressKey(VK_RETURN);
    ASSERT_TRUE(driver::WaitFor([&] { return !IsWindow(edit); }));
    driver::Settle(results);
  }

  // Every row and column as the Copy button puts them on the clipboard. The
  // command is sent, not posted: the clipboard is read only once the program
  // has closed it again.
  std::string ListText() {
    DWORD_PTR ignored = 0;
    SendMessageTimeoutA(results, WM_COMMAND, IDC_RESULTS_COPY, 0, SMTO_ABORTIFHUNG, 5000, &ignored);
    return driver::ClipboardText();
  }

  // The question at start, its text, and the answer `button`.
  std::string Answer(int button) {
    HWND box = driver::FindMessageBox(tolva.process.dwProcessId, 10000);
    if (box == nullptr) {
      return "no question";
    }
    EXPECT_EQ(driver::Title(box), "Tolva Timer - Question");
    EXPECT_EQ(GetWindow(box, GW_OWNER), tolva.main);
    std::string text = driver::MessageBoxText(box);
    driver::PressDialogButton(box, button);
    EXPECT_TRUE(driver::WaitFor([&] { return !IsWindow(box); }));
    driver::Settle(tolva.main);
    return text;
  }

  bool NoQuestion() const { return driver::FindMessageBox(tolva.process.dwProcessId, 1500) == nullptr; }
};

}  // namespace

TEST_F(Journal, AKilledRunGivesBackItsRowsWithTheirTimesGapsAndComments) {
  ASSERT_TRUE(driver::WriteText(Ini(), "[General]\r\nMode=0\r\n"));
  Launch();
  RunAndSnap(3);
  Comment(1, "second lap");
  std::string before = ListText();
  ASSERT_NE(before.find("second lap"), std::string::npos) << before;
  driver::Kill(&tolva);
  ASSERT_TRUE(JournalExists());

  Launch();
  EXPECT_EQ(Answer(IDYES), "Restore the 3 results of the last run?");
  ASSERT_TRUE(driver::WaitFor([&] { return Rows() == 3; }));
  EXPECT_EQ(ListText(), before);

  // Restored rows are the journal's again: killed once more, they come back.
  driver::Kill(&tolva);
  Launch();
  EXPECT_EQ(Answer(IDYES), "Restore the 3 results of the last run?");
  ASSERT_TRUE(driver::WaitFor([&] { return Rows() == 3; }));
  EXPECT_EQ(ListText(), before);
}

// A countdown's rows count their gaps from its start. The settings of the
// killed run were never written, so the program comes back in another mode:
// the rows bring theirs.
TEST_F(Journal, RowsComeBackInTheModeTheyWereTakenIn) {
  ASSERT_TRUE(driver::WriteText(Ini(), "[General]\r\nMode=1\r\n[Countdown]\r\nStartTime=10000\r\n"));
  Launch();
  RunAndSnap(2, 1);
  std::string before = ListText();
  ASSERT_NE(before.find("\t100.0%\t"), std::string::npos) << before;  // the start row's share
  driver::Kill(&tolva);
  ASSERT_TRUE(driver::WriteText(Ini(), "[General]\r\nMode=0\r\n[Countdown]\r\nStartTime=5000\r\n"));
  Launch();
  EXPECT_EQ(Answer(IDYES), "Restore the 3 results of the last run?");  // the start row and two Snaps
  ASSERT_TRUE(driver::WaitFor([&] { return Rows() == 3; }));
  EXPECT_EQ(ListText(), before);
}

TEST_F(Journal, ADamagedEndIsSaidAndNoDiscardsTheRows) {
  ASSERT_TRUE(driver::WriteText(Ini(), "[General]\r\nMode=0\r\n"));
  Launch();
  RunAndSnap(2);
  driver::Kill(&tolva);
  // A third record cut short, as a kill in the middle of its write leaves it.
  std::string bytes = driver::ReadText(JournalPath());
  ASSERT_FALSE(bytes.empty());
  ASSERT_TRUE(driver::WriteText(JournalPath(), bytes + std::string("\x27\x00\x01\x00", 4)));

  Launch();
  EXPECT_EQ(Answer(IDNO),
            "Restore the 2 results of the last run?\n\nThe last change to the list could not be read and is left out.");
  driver::Settle(tolva.main);
  EXPECT_EQ(Rows(), 0);
  driver::Kill(&tolva);
  Launch();
  EXPECT_TRUE(NoQuestion());
}

TEST_F(Journal, AnEmptyOrOneByteJournalAsksNothing) {
  for (const std::string& content : {std::string(), std::string("Q")}) {
    SCOPED_TRACE(content.size());
    ASSERT_TRUE(driver::WriteText(JournalPath(), content));
    Launch();
    EXPECT_TRUE(NoQuestion());
    EXPECT_EQ(Rows(), 0);
    RunAndSnap(1);  // and the journal works on from there
    driver::Kill(&tolva);
    Launch();
    EXPECT_EQ(Answer(IDNO), "Restore the 1 result of the last run?");
    driver::Kill(&tolva);
  }
}

TEST_F(Journal, ACleanExitAndAResetLeaveNothingToOffer) {
  Launch();
  RunAndSnap(2);
  EXPECT_TRUE(driver::Close(&tolva));
  EXPECT_FALSE(JournalExists());

  Launch();
  EXPECT_TRUE(NoQuestion());
  RunAndSnap(2);
  driver::Command(tolva.main, CMD_RESET);
  ASSERT_TRUE(driver::WaitFor([&] { return Rows() == 0; }));
  driver::Kill(&tolva);
  Launch();
  EXPECT_TRUE(NoQuestion());
}

// A save empties the journal; the next change writes the whole list again,
// so what was saved and what came after both come back.
TEST_F(Journal, AfterASaveTheNextChangeKeepsTheWholeList) {
  Launch();
  RunAndSnap(2);
  {
    DialogScript script({TypeNameAndConfirm}, tolva.process.dwProcessId);
    script.fileName = driver::Join(dir, "race");
    driver::Command(tolva.main, CMD_SAVE_STOPWATCH);
    script.WaitForSteps();
  }
  ASSERT_TRUE(driver::WaitFor(
      [&] { return GetFileAttributesA(driver::Join(dir, "race.qolt").c_str()) != INVALID_FILE_ATTRIBUTES; }));
  driver::Settle(tolva.main);
  EXPECT_EQ(driver::ReadText(JournalPath()), "");
  driver::Kill(&tolva);
  Launch();
  EXPECT_TRUE(NoQuestion());  // the rows are in the file

  RunAndSnap(2);
  {
    DialogScript script({TypeNameAndConfirm}, tolva.process.dwProcessId);
    script.fileName = driver::Join(dir, "race2");
    driver::Command(tolva.main, CMD_SAVE_STOPWATCH);
    script.WaitForSteps();
  }
  RunAndSnap(1);
  driver::Kill(&tolva);
  Launch();
  EXPECT_EQ(Answer(IDYES), "Restore the 3 results of the last run?");
}

// A second copy started in the same folder keeps no journal of its own: it
// neither offers the first one's rows nor removes them when it ends.
TEST_F(Journal, ASecondCopyInTheSameFolderLeavesTheFirstsJournalAlone) {
  Launch();
  RunAndSnap(2);
  driver::Tolva second;
  ASSERT_TRUE(driver::Start(&second, dir));
  EXPECT_EQ(driver::FindMessageBox(second.process.dwProcessId, 1500), nullptr);
  EXPECT_TRUE(driver::Close(&second));
  driver::Kill(&second);
  EXPECT_TRUE(JournalExists());
  driver::Kill(&tolva);
  Launch();
  EXPECT_EQ(Answer(IDNO), "Restore the 2 results of the last run?");
}
