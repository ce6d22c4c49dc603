// The results window in process: rows, their numbers, gaps and percentages,
// colours, comments, deleting, placement, and the text export.
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "app/window_modes.h"
#include "format/format_win.h"
#include "results/results.h"
#include "tests/wine/results_test_support.h"

namespace {

using ResultsWindowTest = ResultsTest;

bool ButtonsEnabled() {
  return IsWindowEnabled(GetDlgItem(resultsWindow, IDC_RESULTS_COPY)) &&
         IsWindowEnabled(GetDlgItem(resultsWindow, IDC_RESULTS_SAVE_TEXT));
}

// The list's own handling of a key: it tells the results window LVN_KEYDOWN.
void PressInList(WORD key) { SendMessageA(List(), WM_KEYDOWN, key, 0); }

void Select(int row) {
  LVITEMA item{};
  item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  item.state = LVIS_SELECTED | LVIS_FOCUSED;
  SendMessageA(List(), LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&item));
}

LRESULT CustomDraw(DWORD stage, const ResultRecord* record, DWORD itemType, COLORREF* background) {
  NMLVCUSTOMDRAW draw{};
  draw.nmcd.hdr.hwndFrom = List();
  draw.nmcd.hdr.idFrom = IDC_RESULTS_LIST;
  draw.nmcd.hdr.code = NM_CUSTOMDRAW;
  draw.nmcd.dwDrawStage = stage;
  draw.nmcd.lItemlParam = reinterpret_cast<LPARAM>(record);
  draw.dwItemType = itemType;
  draw.clrTextBk = RGB(1, 2, 3);
  LRESULT result = SendMessageA(resultsWindow, WM_NOTIFY, IDC_RESULTS_LIST, reinterpret_cast<LPARAM>(&draw));
  *background = draw.clrTextBk;
  return result;
}

TEST_F(ResultsWindowTest, ThreeSnapsWithTenths) {
  ClearResults();
  EXPECT_FALSE(ButtonsEnabled());
  for (uint64_t t : {1000, 2500, 4000}) {
    AddResult(t, nullptr, 1);
  }
  EXPECT_TRUE(ButtonsEnabled());
  ASSERT_EQ(ResultCount(), 3);
  EXPECT_EQ(Cell(1, 1), "00:00:02.5");  // as the display shows it with tenths
  EXPECT_EQ(Cell(1, 3), "00:00:01.5");
  const struct {
    uint64_t units;
    int64_t gap, gapMs;
    const char *number, *timePercent, *gapPercent;
  } rows[] = {{10, 10, 1000, "1", "25.0%", "25.0%"},
              {25, 15, 1500, "2", "62.5%", "37.5%"},
              {40, 15, 1500, "3", "100.0%", "37.5%"}};
  uint64_t times[] = {1000, 2500, 4000};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    ASSERT_NE(ResultAt(i), nullptr);
    EXPECT_EQ(ResultAt(i)->units, rows[i].units);
    EXPECT_EQ(ResultAt(i)->gap, rows[i].gap);
    EXPECT_EQ(ResultUnits(i), rows[i].units);
    EXPECT_EQ(Cell(i, 0), rows[i].number);
    std::string time = FormatTime(static_cast<int64_t>(times[i])), gap = FormatTime(rows[i].gapMs);
    EXPECT_EQ(Cell(i, 1), time);
    EXPECT_EQ(Cell(i, 2), rows[i].timePercent);
    EXPECT_EQ(Cell(i, 3), gap);
    EXPECT_EQ(Cell(i, 4), rows[i].gapPercent);
    EXPECT_EQ(Cell(i, 5), "");
    EXPECT_EQ(Cell(i, 6), "");
  }
}

TEST_F(ResultsWindowTest, PercentagesUseTheRegionalDecimalSeparator) {
  timeFormat.decimalSeparator = ',';
  AddResult(1234, nullptr, 1);
  EXPECT_EQ(Cell(0, 2), "100,0%");
  EXPECT_EQ(Cell(0, 4), "100,0%");
}

TEST_F(ResultsWindowTest, CountdownRowsReferToTheStart) {
  engine.mode = ModeCountdown;
  engine.startTime = 10000;
  AddResult(10000, nullptr, 1);  // the start record
  AddResult(7000, nullptr, 1);
  EXPECT_EQ(ResultAt(0)->gap, 0);
  EXPECT_EQ(Cell(0, 2), "100.0%");
  EXPECT_EQ(ResultAt(1)->gap, 30);
  std::string gap = FormatTime(3000);
  EXPECT_EQ(Cell(1, 3), gap);
  EXPECT_EQ(Cell(1, 2), "70.0%");
  EXPECT_EQ(Cell(1, 4), "30.0%");
}

TEST_F(ResultsWindowTest, ClockRowsShowTimesOfDayAndAGapAcrossMidnight) {
  engine.mode = ModeClock;
  AddResult(86390000, nullptr, 1);  // 23:59:50
  AddResult(5000, nullptr, 1);      // 00:00:05 the next day
  EXPECT_EQ(ResultAt(1)->gap, 150);
  LocalTime late = Moment(0, 0, 0, 23, 59, 50), early = Moment(0, 0, 0, 0, 0, 5), gap = Moment(0, 0, 0, 0, 0, 15);
  std::string lateText = FormatClockTime(&late), earlyText = FormatClockTime(&early),
              gapText = FormatClockTime(&gap);
  EXPECT_EQ(Cell(0, 1), lateText);
  EXPECT_EQ(Cell(1, 1), earlyText);
  EXPECT_EQ(Cell(1, 3), gapText);
  EXPECT_NE(gapText, "");
}

TEST_F(ResultsWindowTest, RowColourFollowsLive) {
  AddResult(1000, nullptr, 1);
  AddResult(2000, nullptr, 0);
  COLORREF background;
  EXPECT_EQ(CustomDraw(CDDS_PREPAINT, nullptr, 0, &background), CDRF_NOTIFYITEMDRAW);
  EXPECT_EQ(CustomDraw(CDDS_ITEMPREPAINT, ResultAt(0), 0, &background), CDRF_NEWFONT);
  EXPECT_EQ(background, RGB(255, 255, 0));
  EXPECT_EQ(CustomDraw(CDDS_ITEMPREPAINT, ResultAt(1), 0, &background), CDRF_NEWFONT);
  EXPECT_EQ(background, RGB(255, 200, 200));
  isXpOrLater = true;
  EXPECT_EQ(CustomDraw(CDDS_ITEMPREPAINT, ResultAt(0), 1, &background), CDRF_DODEFAULT);
  EXPECT_EQ(background, RGB(1, 2, 3));
  isXpOrLater = false;
}

TEST_F(ResultsWindowTest, RowsArePaintedInTheirColours) {
  AddResult(1000, nullptr, 1);
  AddResult(2000, nullptr, 0);
  SetWindowPos(resultsWindow, nullptr, 0, 0, 700, 250, SWP_NOZORDER | SWP_NOACTIVATE);
  ShowWindow(resultsWindow, SW_SHOWNOACTIVATE);
  UpdateWindow(List());
  HDC dc = GetDC(List());
  for (int row = 0; row < 2; ++row) {
    SCOPED_TRACE(row);
    RECT cell{};
    cell.top = 6;  // the comment column, empty
    cell.left = LVIR_BOUNDS;
    ASSERT_TRUE(SendMessageA(List(), LVM_GETSUBITEMRECT, row, reinterpret_cast<LPARAM>(&cell)));
    COLORREF pixel = GetPixel(dc, cell.left + 20, (cell.top + cell.bottom) / 2);
    EXPECT_EQ(pixel, row == 0 ? RGB(255, 255, 0) : RGB(255, 200, 200));
  }
  ReleaseDC(List(), dc);
}

// Everything the thread has to do, the list's paint included.
void Pump() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    DispatchMessageA(&msg);
  }
}

// The list window as drawn, frame and scroll bars included.
std::vector<uint32_t> ListPicture() {
  RECT r;
  GetWindowRect(List(), &r);
  int width = r.right - r.left, height = r.bottom - r.top;
  BITMAPINFO info{};
  info.bmiHeader = {sizeof info.bmiHeader, width, -height, 1, 32, BI_RGB};
  HDC window = GetWindowDC(List());
  HDC memory = CreateCompatibleDC(window);
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(window, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, window, 0, 0, SRCCOPY);
  GdiFlush();
  const uint32_t* p = static_cast<const uint32_t*>(bits);
  std::vector<uint32_t> pixels(p, p + static_cast<size_t>(width) * height);
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(List(), window);
  return pixels;
}

// A row added while the window is shown redraws only what it changed: the
// rows, and the scroll bar when its thumb moved or the bar came. Row by row,
// past the point where the bar comes, the list must look exactly as after a
// redraw of everything, with the newest row in view.
TEST_F(ResultsWindowTest, RowsAddedWhileShownLookAsIfRedrawnWhole) {
  SetWindowPos(resultsWindow, nullptr, 0, 0, 700, 250, SWP_NOZORDER | SWP_NOACTIVATE);
  ShowWindow(resultsWindow, SW_SHOWNOACTIVATE);
  Pump();
  for (int i = 0; i < 30; ++i) {
    SCOPED_TRACE(i);
    AddResult(1000 * static_cast<uint64_t>(i + 1), nullptr, i % 3 != 0);
    Pump();
    ASSERT_EQ(SendMessageA(List(), LVM_GETITEMCOUNT, 0, 0), i + 1);
    int top = static_cast<int>(SendMessageA(List(), LVM_GETTOPINDEX, 0, 0));
    EXPECT_GE(top + SendMessageA(List(), LVM_GETCOUNTPERPAGE, 0, 0), i + 1) << "the newest row in view";
    std::vector<uint32_t> shown = ListPicture();
    RedrawWindow(List(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    std::vector<uint32_t> whole = ListPicture();
    ASSERT_EQ(shown.size(), whole.size());
    size_t differ = 0;
    for (size_t k = 0; k < shown.size(); ++k) {
      differ += shown[k] != whole[k];
    }
    EXPECT_EQ(differ, 0u);
  }
}

TEST_F(ResultsWindowTest, DeletingARowRenumbersAndRecomputesTheGaps) {
  for (uint64_t t : {1000, 2500, 4000}) {
    AddResult(t, nullptr, 1);
  }
  ResultAt(2)->comment[0] = 'c';
  Select(1);
  PressInList(VK_DELETE);
  ASSERT_EQ(ResultCount(), 2);
  EXPECT_EQ(Cell(1, 0), "2");
  EXPECT_EQ(Cell(1, 6), "c");
  EXPECT_EQ(ResultAt(1)->gap, 30);
  EXPECT_EQ(Cell(1, 4), "75.0%");
  EXPECT_EQ(Cell(0, 2), "25.0%");
}

TEST_F(ResultsWindowTest, DeletingTheLastRowByHandLeavesTheButtonsEnabled) {
  AddResult(1000, nullptr, 1);
  Select(0);
  PressInList(VK_DELETE);
  EXPECT_EQ(ResultCount(), 0);
  EXPECT_TRUE(ButtonsEnabled());
  EXPECT_EQ(ResultsText().text(), "");
  AddResult(1000, nullptr, 1);
  ClearResults();
  EXPECT_EQ(ResultCount(), 0);
  EXPECT_FALSE(ButtonsEnabled());
}

TEST_F(ResultsWindowTest, ChangedTimeFormatRewritesEveryRow) {
  AddResult(1000, nullptr, 1);
  AddResult(2500, nullptr, 1);
  timeFormat.decimalsAre = 100;
  RecomputeResults();
  EXPECT_EQ(ResultAt(0)->units, 100u);
  EXPECT_EQ(ResultAt(1)->units, 250u);
  EXPECT_EQ(ResultAt(1)->gap, 150);
  EXPECT_EQ(Cell(0, 2), "40.0%");
}

TEST_F(ResultsWindowTest, PruningKeepsTheRowsBeforeAndTheirNewTotal) {
  for (uint64_t t : {1000, 2500, 4000}) {
    AddResult(t, nullptr, 1);
  }
  DeleteResult(2);
  UpdatePercentages(2, ResultUnits(1));
  ASSERT_EQ(ResultCount(), 2);
  EXPECT_EQ(Cell(1, 2), "100.0%");
  EXPECT_EQ(Cell(0, 2), "40.0%");
}

TEST_F(ResultsWindowTest, EditingTheLabelEditsTheComment) {
  AddResult(1000, nullptr, 1);
  SetResultComment(0, "old");
  ShowWindow(resultsWindow, SW_SHOWNOACTIVATE);
  SetFocus(List());
  HWND edit = reinterpret_cast<HWND>(SendMessageA(List(), LVM_EDITLABELA, 0, 0));
  ASSERT_NE(edit, nullptr);
  char text[256];
  GetWindowTextA(edit, text, sizeof text);
  EXPECT_STREQ(text, "old");
  EXPECT_EQ(SendMessageA(edit, EM_GETLIMITTEXT, 0, 0), 127);
  SetWindowTextA(edit, "new comment");
  SendMessageA(edit, WM_KEYDOWN, VK_RETURN, 0);
  EXPECT_STREQ(ResultAt(0)->comment, "new comment");
  EXPECT_EQ(Cell(0, 0), "1");
  EXPECT_EQ(Cell(0, 6), "new comment");

  edit = reinterpret_cast<HWND>(SendMessageA(List(), LVM_EDITLABELA, 0, 0));
  ASSERT_NE(edit, nullptr);
  SetWindowTextA(edit, "thrown away");
  SendMessageA(edit, WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_STREQ(ResultAt(0)->comment, "new comment");
}

// The edit box of a comment, in the list's client coordinates, beside the
// cells of its row.
RECT EditBoxRect(HWND edit) {
  RECT r;
  GetWindowRect(edit, &r);
  MapWindowPoints(nullptr, List(), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

RECT CellRect(int row, int column) {
  RECT r{};
  r.top = column;
  r.left = LVIR_BOUNDS;
  SendMessageA(List(), LVM_GETSUBITEMRECT, row, reinterpret_cast<LPARAM>(&r));
  return r;
}

TEST_F(ResultsWindowTest, TheCommentIsEditedOverItsOwnCell) {
  AddResult(1000, nullptr, 1);
  AddResult(2500, nullptr, 1);
  SetResultComment(1, "a comment");
  ShowWindow(resultsWindow, SW_SHOWNOACTIVATE);
  SetFocus(List());
  HWND edit = reinterpret_cast<HWND>(SendMessageA(List(), LVM_EDITLABELA, 1, 0));
  ASSERT_NE(edit, nullptr);
  RECT comment = CellRect(1, 6);
  RECT time = CellRect(1, 1);
  ASSERT_GT(comment.left, time.right);
  // As opened, and once the typed text has made the list size the box anew.
  for (const char* typed : {"", "a much longer comment than the one before, wider than the N and Time cells"}) {
    if (*typed != '\0') {
      SetWindowTextA(edit, typed);
    }
    RECT box = EditBoxRect(edit);
    SCOPED_TRACE(typed);
    EXPECT_EQ(box.left, comment.left);
    EXPECT_EQ(box.right, comment.right);
    // At the row's height, as the list sizes it for its font.
    EXPECT_LE(box.top, comment.top);
    EXPECT_GE(box.bottom, comment.bottom);
    EXPECT_LT(box.bottom - box.top, 2 * (comment.bottom - comment.top));
  }
  SendMessageA(edit, WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_STREQ(ResultAt(1)->comment, "a comment");
}

TEST_F(ResultsWindowTest, LongCommentIsCutTo127Characters) {
  AddResult(1000, nullptr, 1);
  std::string longText(200, 'x');
  SetResultComment(0, longText.c_str());
  EXPECT_EQ(std::strlen(ResultAt(0)->comment), 127u);
}

TEST_F(ResultsWindowTest, PcTimeIsTheLocalDateAndTimeOrEmpty) {
  LocalTime t = Moment(2024, 2, 29, 13, 45, 30);
  LocalTime impossible = Moment(2023, 2, 29, 13, 45, 30);
  AddResult(1000, &t, 1);
  AddResult(2000, &impossible, 1);
  SYSTEMTIME st;
  std::memcpy(&st, &t, sizeof st);
  char date[16], time[16];
  ASSERT_GT(GetDateFormatA(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &st, nullptr, date, sizeof date), 0);
  ASSERT_GT(GetTimeFormatA(LOCALE_USER_DEFAULT, 0, &st, nullptr, time, sizeof time), 0);
  EXPECT_EQ(Cell(0, 5), std::string(date) + " " + time);
  EXPECT_EQ(ResultAt(1)->hasLocalTime, 1);
  EXPECT_EQ(Cell(1, 5), "");
}

TEST_F(ResultsWindowTest, TextHasEveryCellTabSeparated) {
  AddResult(1000, nullptr, 1);
  AddResult(4000, nullptr, 0);
  SetResultComment(1, "last");
  // FormatTime's text lives until its next call: each is copied at once.
  std::string one = FormatTime(1000), three = FormatTime(3000), four = FormatTime(4000);
  std::string expected = "1\t" + one + "\t25.0%\t" + one + "\t25.0%\t\t\r\n";
  expected += "2\t" + four + "\t100.0%\t" + three + "\t75.0%\t\tlast\r\n";
  EXPECT_EQ(ResultsText().text(), expected);
}

TEST_F(ResultsWindowTest, ClipboardTextIsTheSavedFilesBytes) {
  LocalTime t = Moment(2024, 5, 17, 9, 30, 15);
  AddResult(1000, &t, 1);
  AddResult(2500, nullptr, 0);
  SetResultComment(0, "first");
  CopyResultsToClipboard();
  std::string path = Path("results.txt");
  ASSERT_TRUE(WriteResultsTextFile(path.c_str()));
  std::string clipboard = driver::ClipboardText();
  EXPECT_EQ(clipboard, driver::ReadText(path));
  EXPECT_EQ(clipboard, ResultsText().text());
  EXPECT_NE(clipboard.find("\tfirst\r\n"), std::string::npos);
}

TEST_F(ResultsWindowTest, SavingTextOverAnExistingFileReplacesIt) {
  std::string path = Path("results.txt");
  ASSERT_TRUE(driver::WriteText(path, std::string(5000, 'z')));
  AddResult(1000, nullptr, 1);
  ASSERT_TRUE(WriteResultsTextFile(path.c_str()));
  EXPECT_EQ(driver::ReadText(path), ResultsText().text());
}

class ResultsColumnsTest : public ResultsTest {
 protected:
  void SetUp() override {}
};

TEST_F(ResultsColumnsTest, ColumnsOfWidthZeroAreLeftOutOfTheText) {
  ASSERT_NO_FATAL_FAILURE(Prepare("[ColumnWidth]\r\nTime%=0\r\nN=0\r\nPCTime=0\r\n"));
  EXPECT_EQ(SendMessageA(List(), LVM_GETCOLUMNWIDTH, 2, 0), 0);
  EXPECT_EQ(SendMessageA(List(), LVM_GETCOLUMNWIDTH, 1, 0), 90);
  AddResult(1000, nullptr, 1);
  SetResultComment(0, "c");
  std::string one = FormatTime(1000);
  EXPECT_EQ(ResultsText().text(), one + "\t" + one + "\t100.0%\tc\r\n");
}

TEST_F(ResultsColumnsTest, ColumnsHaveTheirHeadersAndDefaultWidths) {
  ASSERT_NO_FATAL_FAILURE(Prepare(""));
  const struct {
    const char* header;
    int width;
  } columns[] = {{"N", 25}, {"Time", 90}, {"%", 55}, {"Gap", 90}, {"%", 55}, {"PC Time", 130}, {"Comment", 200}};
  for (int i = 0; i < 7; ++i) {
    SCOPED_TRACE(i);
    char text[32] = "";
    LVCOLUMNA column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.pszText = text;
    column.cchTextMax = sizeof text;
    ASSERT_TRUE(SendMessageA(List(), LVM_GETCOLUMNA, i, reinterpret_cast<LPARAM>(&column)));
    EXPECT_STREQ(text, columns[i].header);
    EXPECT_EQ(column.cx, columns[i].width);
  }
}

// A column whose divider the user drags is saved at its new width; every
// other width keeps what the file says, or stays out of it.
TEST_F(ResultsColumnsTest, OnlyTheColumnTheUserDraggedIsSaved) {
  driver::InputLock input;
  ASSERT_NO_FATAL_FAILURE(Prepare("[ColumnWidth]\r\nComment=150\r\n"));
  SetWindowPos(resultsWindow, HWND_TOPMOST, 100, 100, 700, 250, SWP_SHOWWINDOW);
  HWND header = reinterpret_cast<HWND>(SendMessageA(List(), LVM_GETHEADER, 0, 0));
  RECT time;
  ASSERT_TRUE(SendMessageA(header, HDM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&time)));
  POINT divider{time.right - 1, (time.top + time.bottom) / 2};
  ClientToScreen(header, &divider);
  auto settle = [] { driver::PumpUntil([] { return false; }, 100); };
  driver::SendMouse(divider, MOUSEEVENTF_LEFTDOWN);
  settle();
  driver::SendMouse({divider.x + 40, divider.y}, 0);
  settle();
  driver::SendMouse({divider.x + 40, divider.y}, MOUSEEVENTF_LEFTUP);
  settle();
  const int width = static_cast<int>(SendMessageA(List(), LVM_GETCOLUMNWIDTH, 1, 0));
  EXPECT_GT(width, 90);

  ASSERT_TRUE(WriteResultsWindowSettings());
  driver::IniFile ini = driver::ReadIni(SettingsPath);
  EXPECT_EQ(ini["ColumnWidth"], (std::map<std::string, std::string>{{"Time", std::to_string(width)}, {"Comment", "150"}}));
  EXPECT_EQ(ini.count("ResultsWindowPos"), 0u);
}

RECT NormalPosition() {
  WINDOWPLACEMENT placement{};
  placement.length = sizeof placement;
  GetWindowPlacement(resultsWindow, &placement);
  return placement.rcNormalPosition;
}

TEST_F(ResultsColumnsTest, PlacementFromTheSettings) {
  ASSERT_NO_FATAL_FAILURE(Prepare("[ResultsWindowPos]\r\nShow=1\r\nX=50\r\nY=60\r\nW=500\r\nH=300\r\n"));
  ApplyResultsWindowPlacement();
  RECT r = NormalPosition();
  EXPECT_EQ(r.left, 50);
  EXPECT_EQ(r.top, 60);
  EXPECT_EQ(r.right, 550);
  EXPECT_EQ(r.bottom, 360);
  EXPECT_TRUE(IsWindowVisible(resultsWindow));
}

TEST_F(ResultsColumnsTest, DefaultPlacementIsHiddenNearTheCorner) {
  ASSERT_NO_FATAL_FAILURE(Prepare(""));
  ApplyResultsWindowPlacement();
  RECT r = NormalPosition();
  EXPECT_GE(r.left, 10);
  EXPECT_LE(r.left, 137);
  EXPECT_GE(r.top, 10);
  EXPECT_LE(r.top, 137);
  EXPECT_EQ(r.right - r.left, 700);
  EXPECT_EQ(r.bottom - r.top, 250);
  EXPECT_FALSE(IsWindowVisible(resultsWindow));
}

// A damaged "ResultsWindowPos" still gives a window that can be seen: a size
// below the window's minimum takes the first-run size, a place on no
// monitor the first run's place; what is valid stays.
TEST_F(ResultsColumnsTest, AJunkPlacementKeyStillGivesAWindowThatCanBeSeen) {
  const struct {
    const char* key;
    const char* junk;
    bool firstRunPlace;
    int width, height;
  } cases[] = {
      {"X", "99999999999", true, 500, 300},   // past the 32-bit range
      {"X", "-3000", true, 500, 300},         // left of the screen
      {"Y", "-99999999999", true, 500, 300},
      {"Y", "2000", true, 500, 300},          // below it
      {"W", "0", false, 700, 300},
      {"W", "-500", false, 700, 300},
      {"W", "wide", false, 700, 300},         // text reads 0
      {"W", "369", false, 700, 300},          // one below the minimum
      {"W", "99999999999", false, 700, 300},
      {"H", "-1", false, 500, 250},
      {"H", "149", false, 500, 250},
      {"H", "99999999999", false, 500, 250},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + "=" + c.junk);
    // Valid values for the other keys.
    const char* const keys[4][2] = {{"X", "50"}, {"Y", "60"}, {"W", "500"}, {"H", "300"}};
    std::string ini = "[ResultsWindowPos]\r\nShow=1\r\n";
    for (const auto& key : keys) {
      ini += std::string(key[0]) + "=" + (std::strcmp(key[0], c.key) == 0 ? c.junk : key[1]) + "\r\n";
    }
    ASSERT_NO_FATAL_FAILURE(Prepare(ini));
    ApplyResultsWindowPlacement();
    RECT r = NormalPosition();
    if (c.firstRunPlace) {
      EXPECT_GE(r.left, 10);
      EXPECT_LE(r.left, 137);
      EXPECT_GE(r.top, 10);
      EXPECT_LE(r.top, 137);
    } else {
      EXPECT_EQ(r.left, 50);
      EXPECT_EQ(r.top, 60);
    }
    EXPECT_EQ(r.right - r.left, c.width);
    EXPECT_EQ(r.bottom - r.top, c.height);
    EXPECT_TRUE(IsWindowVisible(resultsWindow));
  }
}

// Opened from the keyboard, the window must take the keys at once and show
// where they go: the list first, then whatever control the user left.
TEST_F(ResultsWindowTest, ActivationGivesTheKeyboardToTheListThenToTheControlLeft) {
  AddResult(1000, nullptr, 1);
  HWND save = GetDlgItem(resultsWindow, IDC_RESULTS_SAVE_TEXT);
  HWND other = CreateWindowExA(0, "static", "", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr,
                               GetModuleHandleA(nullptr), nullptr);
  ShowWindow(resultsWindow, SW_SHOWNORMAL);
  SetActiveWindow(resultsWindow);
  EXPECT_EQ(GetFocus(), List());

  SetFocus(save);
  SetActiveWindow(other);
  ASSERT_NE(GetActiveWindow(), resultsWindow);
  SetActiveWindow(resultsWindow);
  EXPECT_EQ(GetFocus(), save);

  // A control greyed meanwhile gives the keyboard back to the list.
  SetActiveWindow(other);
  EnableWindow(save, FALSE);
  SetActiveWindow(resultsWindow);
  EXPECT_EQ(GetFocus(), List());
  DestroyWindow(other);
  ShowWindow(resultsWindow, SW_HIDE);
}

TEST_F(ResultsWindowTest, LayoutAndClosing) {
  SetWindowPos(resultsWindow, nullptr, 0, 0, 700, 250, SWP_NOZORDER | SWP_NOACTIVATE);
  ShowWindow(resultsWindow, SW_SHOWNOACTIVATE);
  RECT client, list, copy, save;
  GetClientRect(resultsWindow, &client);
  auto childRect = [](int id, RECT* r) {
    GetWindowRect(GetDlgItem(resultsWindow, id), r);
    MapWindowPoints(nullptr, resultsWindow, reinterpret_cast<POINT*>(r), 2);
  };
  childRect(IDC_RESULTS_LIST, &list);
  childRect(IDC_RESULTS_COPY, &copy);
  childRect(IDC_RESULTS_SAVE_TEXT, &save);
  int listHeight = client.bottom - 25 - 27;
  EXPECT_EQ(list.left, 10);
  EXPECT_EQ(list.top, 10);
  EXPECT_EQ(list.right - list.left, client.right - 20);
  EXPECT_EQ(list.bottom - list.top, listHeight);
  EXPECT_EQ(copy.left, 10);
  EXPECT_EQ(copy.top, listHeight + 17);
  EXPECT_EQ(save.left, 130 + 15);
  EXPECT_EQ(copy.right - copy.left, 130);

  MINMAXINFO limits{};
  SendMessageA(resultsWindow, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
  EXPECT_EQ(limits.ptMinTrackSize.x, 370);
  EXPECT_EQ(limits.ptMinTrackSize.y, 150);

  SendMessageA(resultsWindow, WM_CLOSE, 0, 0);
  EXPECT_TRUE(IsWindow(resultsWindow));
  EXPECT_FALSE(IsWindowVisible(resultsWindow));
  ShowResultsWindow();
  EXPECT_TRUE(IsWindowVisible(resultsWindow));
  SendMessageA(resultsWindow, WM_COMMAND, IDCANCEL, 0);
  EXPECT_FALSE(IsWindowVisible(resultsWindow));
}

}  // namespace
