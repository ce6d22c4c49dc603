// The results window "qolt_results": the list view of the recorded moments,
// its export buttons, the rows' records and the texts of their cells.
#include "results/results.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/dpi_scale.h"
#include "base/handles.h"
#include "base/settings.h"
#include "base/system_colours.h"
#include "base/window_dpi.h"
#include "base/window_geometry.h"
#include "engine/engine.h"
#include "format/format_win.h"
#include "format/time_format.h"
#include "help/help.h"
#include "resources/resource.h"
#include "results/journal_win.h"
#include "results/result_list.h"
#include "results/results_text.h"
#include "results/stopwatch_file.h"

HWND resultsWindow = nullptr;
bool isXpOrLater = false;

namespace {

bool IsXpOrLaterVersion() {
  OSVERSIONINFOA version{};
  version.dwOSVersionInfoSize = sizeof version;  // the 148-byte record
  // GetVersionExA is deprecated but still answers; only the results list's
  // custom drawing looks at the result.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  GetVersionExA(&version);
#pragma GCC diagnostic pop
  return version.dwMajorVersion > 5 || (version.dwMajorVersion == 5 && version.dwMinorVersion >= 1);
}


// The list view is virtual (LVS_OWNERDATA): the rows live in
// results/result_list.*, in list order, and the list asks for a cell's
// text when it shows it. Wine's list
// view makes every inserted item cost more the more items it holds; a
// virtual one only keeps a count.
struct ResultsWindow {
  HWND window;
  HWND list;
  HWND copyButton;
  HWND saveButton;
  HWND lastFocus;      // the control that had the keyboard when the window was last left
  int32_t dpi;         // the window's DPI; every size below is laid down at 96
  HFONT dpiFont;       // the buttons' and list's font made for dpi; null at the system's
  bool batch;          // rows go in many at once: the list is not drawn meanwhile
  TextColours liveRow, stoppedRow;  // the rows' colours in the scheme of the list's current paint
};

ResultsWindow results{};  // owned by results/results_window.cpp


struct ColumnSpec {
  const char* header;
  int format;
};

const ColumnSpec kColumns[kResultColumns] = {
    {"N", LVCFMT_CENTER},   {"Time", LVCFMT_CENTER},    {"%", LVCFMT_CENTER},      {"Gap", LVCFMT_CENTER},
    {"%", LVCFMT_CENTER},   {"PC Time", LVCFMT_CENTER}, {"Comment", LVCFMT_LEFT},
};

// Section "ColumnWidth", in the list's pixels, read when the list is made.
// An absent key keeps the default, which is laid down at 96 DPI and scaled
// to the window's before the file is read. A width is written once the user
// dragged that column's divider.
int32_t columnWidths[kResultColumns];
bool columnWidthChanged[kResultColumns];
constexpr int32_t kDefaultColumnWidths[kResultColumns] = {25, 90, 55, 90, 55, 130, 200};
const SettingEntry kColumnWidthKeys[] = {
    IntSettingOrKept("N", &columnWidths[0], WrittenWhenChanged(&columnWidthChanged[0])),
    IntSettingOrKept("Time", &columnWidths[1], WrittenWhenChanged(&columnWidthChanged[1])),
    IntSettingOrKept("Time%", &columnWidths[2], WrittenWhenChanged(&columnWidthChanged[2])),
    IntSettingOrKept("Gap", &columnWidths[3], WrittenWhenChanged(&columnWidthChanged[3])),
    IntSettingOrKept("Gap%", &columnWidths[4], WrittenWhenChanged(&columnWidthChanged[4])),
    IntSettingOrKept("PCTime", &columnWidths[5], WrittenWhenChanged(&columnWidthChanged[5])),
    IntSettingOrKept("Comment", &columnWidths[6], WrittenWhenChanged(&columnWidthChanged[6])),
};
static_assert(sizeof kColumnWidthKeys / sizeof kColumnWidthKeys[0] == kResultColumns, "one width per column");

// Section "ResultsWindowPos", read once at start. The place defaults to this
// start's random draws. The shown state is written once the user showed or
// closed the window, the place once the user moved or sized it.
int32_t shownSetting;
StoredWindowRect storedRect;
bool shownChanged = false;
bool placeChanged = false;
const SettingEntry kResultsWindowPosKeys[] = {
    IntSetting("Show", &shownSetting, 0, WrittenWhenChanged(&shownChanged)),
    IntSettingOrKept("X", &storedRect.x, WrittenWhenChanged(&placeChanged)),
    IntSettingOrKept("Y", &storedRect.y, WrittenWhenChanged(&placeChanged)),
    IntSettingOrKept("W", &storedRect.width, WrittenWhenChanged(&placeChanged)),
    IntSettingOrKept("H", &storedRect.height, WrittenWhenChanged(&placeChanged)),
};

void HideResultsWindow(HWND window) {
  ShowWindow(window, SW_HIDE);
  StoreChosenSetting(&shownSetting, 0, &shownChanged);
}

RowBasis CurrentBasis() {
  return {engine.mode, ToDisplayUnits(engine.startTime, timeFormat.decimalsAre, timeFormat.round),
          timeFormat.decimalsAre, timeFormat.round};
}

void EnableExportButtons(BOOL enable) {
  EnableWindow(results.copyButton, enable);
  EnableWindow(results.saveButton, enable);
}

// "%s %s": the local short date and the local time, each in at most 15
// characters; empty for a date the calendar does not have (a damaged
// stopwatch file) or one the locale cannot format.
void FormatPcTime(const LocalTime& t, char* out, size_t size) {
  out[0] = '\0';
  if (!IsValidLocalTime(t)) {
    return;
  }
  SYSTEMTIME st;
  std::memcpy(&st, &t, sizeof st);
  char date[16], time[16];
  if (GetDateFormatA(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &st, nullptr, date, sizeof date) == 0 ||
      GetTimeFormatA(LOCALE_USER_DEFAULT, 0, &st, nullptr, time, sizeof time) == 0) {
    return;
  }
  std::snprintf(out, size, "%s %s", date, time);
}

// A time column: the time of day in the clock, else the formatted value.
const char* TimeText(int64_t ms, char* buffer) {
  const char* text;
  if (engine.mode == ModeClock) {
    LocalTime fields = TimeOfDayFields(static_cast<uint64_t>(ms));
    text = FormatClockTime(&fields);
  } else {
    text = FormatTime(ms);
  }
  lstrcpynA(buffer, text ? text : "", kResultCellMax + 1);
  return buffer;
}

const char* CellText(const ResultRecord& r, int row, int column, char* buffer) {
  CellStyle style{TimeText, timeFormat.decimalSeparator, timeFormat.decimalsAre};
  return ResultRowCellText(r, row, column, style, buffer);
}

std::string_view RowsCell(void*, int row, int column, char* buffer) {
  return CellText(*ResultRowAt(row), row, column, buffer);
}

// The list's item count follows the rows without redrawing or scrolling what
// is shown: the callers invalidate what changed.
void SetListCount() {
  SendMessageA(results.list, LVM_SETITEMCOUNT, static_cast<WPARAM>(ResultRowCount()),
               LVSICF_NOINVALIDATEALL | LVSICF_NOSCROLL);
}

// The part of the list below its header, in the list's client coordinates.
RECT RowsArea() {
  RECT area;
  GetClientRect(results.list, &area);
  HWND header = reinterpret_cast<HWND>(SendMessageA(results.list, LVM_GETHEADER, 0, 0));
  RECT h;
  if (header != nullptr && IsWindowVisible(header) && GetWindowRect(header, &h)) {
    MapWindowPoints(nullptr, results.list, reinterpret_cast<POINT*>(&h), 2);
    area.top = std::max(area.top, h.bottom);
  }
  return area;
}

// Every row is drawn again, the header is not: redrawing the header costs
// Wine more than all the rows together.
void InvalidateRows() {
  RECT area = RowsArea();
  InvalidateRect(results.list, &area, FALSE);
}

bool PaintPending(HWND window) { return window != nullptr && GetUpdateRect(window, nullptr, FALSE); }

// What the list's frame shows: its scroll bars and the client area they leave.
struct ListFrame {
  SCROLLBARINFO vertical, horizontal;
  RECT client;
};

ListFrame ReadListFrame() {
  ListFrame f{};
  f.vertical.cbSize = f.horizontal.cbSize = sizeof(SCROLLBARINFO);
  GetScrollBarInfo(results.list, OBJID_VSCROLL, &f.vertical);
  GetScrollBarInfo(results.list, OBJID_HSCROLL, &f.horizontal);
  GetClientRect(results.list, &f.client);
  return f;
}

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

bool SameBarLayout(const SCROLLBARINFO& a, const SCROLLBARINFO& b) {
  return SameRect(a.rcScrollBar, b.rcScrollBar) && a.rgstate[0] == b.rgstate[0];
}

bool SameThumb(const SCROLLBARINFO& a, const SCROLLBARINFO& b) {
  return a.xyThumbTop == b.xyThumbTop && a.xyThumbBottom == b.xyThumbBottom &&
         std::memcmp(a.rgstate, b.rgstate, sizeof a.rgstate) == 0;
}

// Counts the new last row in and scrolls it into view. Wine's list view
// draws its scroll bars at once at every change of the count and at every
// scroll, each time costing milliseconds, and keeps WM_SETREDRAW to itself.
// The system's own handling of that message (DefWindowProc) takes the list
// out of drawing meanwhile; then only what changed is drawn: the rows (by
// UpdatePercentages, which follows), and the vertical scroll bar when its
// thumb moved (rarely, in a long list). That handling also drops whatever
// of the list was waiting to be painted, so it is used only when nothing was.
void CountInNewRow(int row) {
  HWND header = reinterpret_cast<HWND>(SendMessageA(results.list, LVM_GETHEADER, 0, 0));
  HWND edit = reinterpret_cast<HWND>(SendMessageA(results.list, LVM_GETEDITCONTROL, 0, 0));
  bool quiet =
      IsWindowVisible(results.list) && !PaintPending(results.list) && !PaintPending(header) && !PaintPending(edit);
  if (!quiet) {
    SetListCount();
    SendMessageA(results.list, LVM_ENSUREVISIBLE, static_cast<WPARAM>(row), FALSE);
    return;
  }
  ListFrame before = ReadListFrame();
  DefWindowProcA(results.list, WM_SETREDRAW, FALSE, 0);
  SetListCount();
  SendMessageA(results.list, LVM_ENSUREVISIBLE, static_cast<WPARAM>(row), FALSE);
  DefWindowProcA(results.list, WM_SETREDRAW, TRUE, 0);
  ListFrame after = ReadListFrame();
  if (SameRect(before.client, after.client) && SameBarLayout(before.vertical, after.vertical) &&
      SameBarLayout(before.horizontal, after.horizontal) && SameThumb(before.horizontal, after.horizontal)) {
    // The frame on screen is still right but for the vertical thumb: the
    // frame's repaint that showing the list again asks for is dropped.
    RedrawWindow(results.list, nullptr, nullptr, RDW_VALIDATE | RDW_NOFRAME | RDW_NOCHILDREN);
    if (!SameThumb(before.vertical, after.vertical)) {
      SCROLLINFO bar{sizeof bar, SIF_ALL};
      GetScrollInfo(results.list, SB_VERT, &bar);
      SetScrollInfo(results.list, SB_VERT, &bar, TRUE);
    }
  } else {
    // A scroll bar came or went: the whole list again.
    RedrawWindow(results.list, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  }
}

int SelectedRow() {
  return static_cast<int>(SendMessageA(results.list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

void EditComment(int row) {
  if (row >= 0) {
    SetFocus(results.list);
    SendMessageA(results.list, LVM_EDITLABELA, static_cast<WPARAM>(row), 0);
  }
}

void DeleteSelectedRow() {
  int row = SelectedRow();
  if (row >= 0) {
    DeleteResult(row);
    RecomputeResults();  // the numbers follow the rows' places by themselves
  }
}

int Scaled(int pixels) {
  return ScaleToDpi(pixels, results.dpi);
}

Point ResultsMinimumSize() {
  return {Scaled(370), Scaled(150)};
}

Point ResultsFirstRunSize() {
  return {Scaled(700), Scaled(250)};
}

// The buttons take the GUI font, made again for the window's DPI where that
// is not the system's (a monitor of another scaling); so does the list then.
void ApplyFonts(BOOL redraw) {
  HFONT gui = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  HFONT font = FontForDpi(gui, results.dpi);
  SendMessageA(results.copyButton, WM_SETFONT, reinterpret_cast<WPARAM>(font != nullptr ? font : gui), redraw);
  SendMessageA(results.saveButton, WM_SETFONT, reinterpret_cast<WPARAM>(font != nullptr ? font : gui), redraw);
  if (font != nullptr || results.dpiFont != nullptr) {
    // The list takes a font made for another DPI too; back at the
    // system's, null gives it its own font again.
    SendMessageA(results.list, WM_SETFONT, reinterpret_cast<WPARAM>(font), redraw);
  }
  if (results.dpiFont != nullptr) {
    DeleteObject(results.dpiFont);  // no control holds it any more
  }
  results.dpiFont = font;
}

void OnCreate(HWND window) {
  results.window = window;
  results.lastFocus = nullptr;
  results.dpi = WindowDpi(window);
  const DWORD buttonStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
  results.copyButton = CreateWindowExA(0, "button", "&Copy to Clipboard", buttonStyle, 0, 0, Scaled(130), Scaled(25),
                                       window, reinterpret_cast<HMENU>(IDC_RESULTS_COPY), ProgramInstance(), nullptr);
  results.saveButton = CreateWindowExA(0, "button", "&Save as Text file...", buttonStyle, 0, 0, Scaled(130),
                                       Scaled(25), window, reinterpret_cast<HMENU>(IDC_RESULTS_SAVE_TEXT), ProgramInstance(),
                                       nullptr);
  results.list = CreateWindowExA(WS_EX_CLIENTEDGE, "SysListView32", nullptr,
                                 WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL |
                                     LVS_EDITLABELS | LVS_NOSORTHEADER | LVS_OWNERDATA,
                                 0, 0, 0, 0, window, reinterpret_cast<HMENU>(IDC_RESULTS_LIST), ProgramInstance(), nullptr);
  SendMessageA(results.list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
  for (int i = 0; i < kResultColumns; ++i) {
    columnWidths[i] = Scaled(kDefaultColumnWidths[i]);
  }
  ReadSettingsTable("ColumnWidth", kColumnWidthKeys);
  for (int i = 0; i < kResultColumns; ++i) {
    LVCOLUMNA column{};
    column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
    column.fmt = kColumns[i].format;
    column.cx = columnWidths[i];
    column.pszText = const_cast<char*>(kColumns[i].header);
    column.iSubItem = i;
    SendMessageA(results.list, LVM_INSERTCOLUMNA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&column));
  }
  ApplyFonts(FALSE);
}

void OnSize(int width, int height) {
  RECT copy, save;
  GetWindowRect(results.copyButton, &copy);
  GetWindowRect(results.saveButton, &save);
  int copyWidth = copy.right - copy.left, copyHeight = copy.bottom - copy.top;
  int listHeight = height - copyHeight - Scaled(27);
  MoveWindow(results.list, Scaled(10), Scaled(10), width - Scaled(20), listHeight, TRUE);
  MoveWindow(results.copyButton, Scaled(10), listHeight + Scaled(17), copyWidth, copyHeight, TRUE);
  MoveWindow(results.saveButton, copyWidth + Scaled(15), listHeight + Scaled(17), save.right - save.left,
             save.bottom - save.top, TRUE);
}

// Moved to a monitor of another scaling: the buttons and columns keep their
// physical size, the window takes the system's suggested rectangle and the
// size message lays it out.
void OnDpiChanged(HWND window, int32_t dpi, const RECT* suggested) {
  int32_t oldDpi = results.dpi;
  results.dpi = dpi;
  for (int column = 0; column < kResultColumns; ++column) {
    int width = static_cast<int>(SendMessageA(results.list, LVM_GETCOLUMNWIDTH, column, 0));
    SendMessageA(results.list, LVM_SETCOLUMNWIDTH, column, MAKELPARAM(MulDiv(width, dpi, oldDpi), 0));
  }
  for (HWND button : {results.copyButton, results.saveButton}) {
    RECT r;
    GetWindowRect(button, &r);
    SetWindowPos(button, nullptr, 0, 0, MulDiv(r.right - r.left, dpi, oldDpi), MulDiv(r.bottom - r.top, dpi, oldDpi),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  ApplyFonts(TRUE);
  SetWindowPos(window, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
               suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
  RECT client;
  GetClientRect(window, &client);
  OnSize(client.right, client.bottom);  // also when the size stayed
}

void OnCommand(HWND window, int id) {
  switch (id) {
    case IDCANCEL:
      HideResultsWindow(window);
      break;
    case IDC_RESULTS_COPY:
      CopyResultsToClipboard();
      break;
    case IDC_RESULTS_SAVE_TEXT:
      SaveResultsAsText();
      break;
    default:
      break;
  }
}

void OnGetDispInfo(NMLVDISPINFOA* info) {
  if ((info->item.mask & LVIF_TEXT) == 0 || info->item.pszText == nullptr || info->item.cchTextMax <= 0) {
    return;
  }
  char buffer[kResultCellMax + 1];
  lstrcpynA(info->item.pszText, ResultCellText(info->item.iItem, info->item.iSubItem, buffer),
            info->item.cchTextMax);
}

constexpr int kCommentColumn = kResultColumns - 1;
constexpr UINT_PTR kCommentEditSubclass = 1;

// The list view edits an item's label, the N cell, and places its edit box
// there, stretched to the right as the text grows (over N and Time). The
// text is the row's comment: wherever the list moves or sizes the box, it
// goes across the row's Comment cell instead, at the height the list gives
// it for its font.
void PlaceOverCommentCell(HWND edit, int row, WINDOWPOS* pos) {
  RECT cell{};
  cell.top = kCommentColumn;
  cell.left = LVIR_BOUNDS;
  if (!SendMessageA(results.list, LVM_GETSUBITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&cell))) {
    return;
  }
  RECT now;
  GetWindowRect(edit, &now);
  MapWindowPoints(nullptr, results.list, reinterpret_cast<POINT*>(&now), 2);
  if (pos->flags & SWP_NOMOVE) {
    pos->y = now.top;
  }
  if (pos->flags & SWP_NOSIZE) {
    pos->cy = now.bottom - now.top;
  }
  pos->x = cell.left;
  pos->cx = cell.right - cell.left;
  pos->flags &= ~static_cast<UINT>(SWP_NOMOVE | SWP_NOSIZE);
}

LRESULT CALLBACK CommentEditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                 DWORD_PTR row) {
  if (message == WM_WINDOWPOSCHANGING) {
    PlaceOverCommentCell(edit, static_cast<int>(row), reinterpret_cast<WINDOWPOS*>(lParam));
  } else if (message == WM_NCDESTROY) {
    RemoveWindowSubclass(edit, CommentEditProc, kCommentEditSubclass);
  }
  return DefSubclassProc(edit, message, wParam, lParam);
}

void OnBeginLabelEdit(const NMLVDISPINFOA* info) {
  HWND edit = reinterpret_cast<HWND>(SendMessageA(results.list, LVM_GETEDITCONTROL, 0, 0));
  const ResultRecord* r = ResultAt(info->item.iItem);
  SendMessageA(edit, EM_LIMITTEXT, kCommentSize - 1, 0);
  SetWindowTextA(edit, r ? r->comment : "");
  SetWindowSubclass(edit, CommentEditProc, kCommentEditSubclass, static_cast<DWORD_PTR>(info->item.iItem));
  SetWindowPos(edit, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT OnCustomDraw(NMLVCUSTOMDRAW* draw) {
  switch (draw->nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
      // Yellow and light red, unless the colour scheme makes them unreadable.
      results.liveRow = SystemTextColours(SchemeText::LiveRow);
      results.stoppedRow = SystemTextColours(SchemeText::StoppedRow);
      return CDRF_NOTIFYITEMDRAW;
    case CDDS_ITEMPREPAINT: {
      if (isXpOrLater && draw->dwItemType != 0) {
        return CDRF_DODEFAULT;  // a group header, not a row
      }
      const ResultRecord* r = reinterpret_cast<const ResultRecord*>(draw->nmcd.lItemlParam);
      if (r == nullptr) {
        r = ResultAt(static_cast<int>(draw->nmcd.dwItemSpec));
      }
      const TextColours& colours = r && r->live ? results.liveRow : results.stoppedRow;
      draw->clrText = colours.text;
      draw->clrTextBk = colours.background;
      return CDRF_NEWFONT;
    }
    default:
      return CDRF_DODEFAULT;
  }
}

// Notices from the list view; false leaves the notice to the default.
bool OnListNotify(NMHDR* header, LRESULT* result) {
  *result = 0;
  switch (header->code) {
    case LVN_GETDISPINFOA:
      OnGetDispInfo(reinterpret_cast<NMLVDISPINFOA*>(header));
      return true;
    case LVN_KEYDOWN: {
      WORD key = reinterpret_cast<NMLVKEYDOWN*>(header)->wVKey;
      if (key == VK_INSERT) {
        EditComment(SelectedRow());
      } else if (key == VK_DELETE) {
        DeleteSelectedRow();
      }
      return true;
    }
    case NM_RCLICK:
      EditComment(reinterpret_cast<NMITEMACTIVATE*>(header)->iItem);
      return true;
    case LVN_BEGINLABELEDITA:
      OnBeginLabelEdit(reinterpret_cast<NMLVDISPINFOA*>(header));
      return true;  // 0: the edit goes ahead
    case LVN_ENDLABELEDITA: {
      // The typed text is the comment; 0 keeps the row's label, its number.
      const LVITEMA& item = reinterpret_cast<NMLVDISPINFOA*>(header)->item;
      if (item.pszText != nullptr) {
        SetResultComment(item.iItem, item.pszText);
      }
      return true;
    }
    case NM_CUSTOMDRAW:
      *result = OnCustomDraw(reinterpret_cast<NMLVCUSTOMDRAW*>(header));
      return true;
    default:
      return false;
  }
}

// A disabled export button in a high-contrast or dark scheme: the system's
// etched text would look enabled there (see base/colour_scheme.h), so the
// button is drawn here, flat, its text in the scheme's disabled colour.
LRESULT DrawExportButton(NMCUSTOMDRAW* draw) {
  if (draw->dwDrawStage != CDDS_PREPAINT || IsWindowEnabled(draw->hdr.hwndFrom)) {
    return CDRF_DODEFAULT;
  }
  TextColours disabled = SystemTextColours(SchemeText::DisabledText);
  if (disabled.own) {
    return CDRF_DODEFAULT;
  }
  RECT area = draw->rc;
  DrawFrameControl(draw->hdc, &area, DFC_BUTTON, DFCS_BUTTONPUSH);
  char text[64];
  GetWindowTextA(draw->hdr.hwndFrom, text, sizeof text);
  HGDIOBJ oldFont = SelectObject(draw->hdc, reinterpret_cast<HFONT>(SendMessageA(draw->hdr.hwndFrom, WM_GETFONT, 0, 0)));
  SetBkMode(draw->hdc, TRANSPARENT);
  SetTextColor(draw->hdc, disabled.text);
  DrawTextA(draw->hdc, text, -1, &area, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  SelectObject(draw->hdc, oldFont);
  return CDRF_SKIPDEFAULT;
}

// The list passes its header's notices on: the end of a drag of a column's
// divider (or a double click on it, which fits the column) is the user's
// choice of that width.
void NoteColumnDrag(const NMHDR* notice) {
  HWND header = reinterpret_cast<HWND>(SendMessageA(results.list, LVM_GETHEADER, 0, 0));
  if (notice->hwndFrom != header || header == nullptr) {
    return;
  }
  switch (notice->code) {
    case HDN_ENDTRACKA:
    case HDN_ENDTRACKW:
    case HDN_DIVIDERDBLCLICKA:
    case HDN_DIVIDERDBLCLICKW: {
      int column = reinterpret_cast<const NMHEADERA*>(notice)->iItem;
      if (column >= 0 && column < kResultColumns) {
        columnWidthChanged[column] = true;
      }
      break;
    }
    default:
      break;
  }
}

// The keyboard goes where it was when the window was left, as in a dialog,
// and to the list the first time: the window itself shows no focus.
void OnActivate(HWND window, WPARAM wParam) {
  if (LOWORD(wParam) == WA_INACTIVE) {
    HWND focus = GetFocus();
    if (focus != nullptr && IsChild(window, focus)) {
      results.lastFocus = focus;
    }
  } else if (HIWORD(wParam) == 0) {
    bool kept = results.lastFocus != nullptr && IsChild(window, results.lastFocus) &&
                IsWindowEnabled(results.lastFocus);
    SetFocus(kept ? results.lastFocus : results.list);
  }
}

LRESULT CALLBACK ResultsWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      OnCreate(window);
      return 0;
    case WM_DESTROY:
      ClearResultRows();  // the rows go with their list
      if (results.dpiFont != nullptr) {
        DeleteObject(results.dpiFont);  // its controls go now
        results.dpiFont = nullptr;
      }
      return 0;
    case WM_SIZE:
      OnSize(LOWORD(lParam), HIWORD(lParam));
      return 0;
    case WM_ACTIVATE:
      OnActivate(window, wParam);
      return 0;
    case WM_GETMINMAXINFO:
      reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = {ResultsMinimumSize().x, ResultsMinimumSize().y};
      return 0;
    case WM_DPICHANGED:
      OnDpiChanged(window, HIWORD(wParam), reinterpret_cast<const RECT*>(lParam));
      return 0;
    case WM_SYSCOLORCHANGE:
    case WM_SETTINGCHANGE:
      if (IsSchemeChange(message, wParam)) {
        // The list keeps colours of its own: it hears of the change from here.
        SendMessageA(results.list, WM_SYSCOLORCHANGE, 0, 0);
        RepaintForScheme(window);
      }
      break;
    case WM_CLOSE:
      HideResultsWindow(window);  // hidden, never destroyed before the program ends
      return 0;
    case WM_EXITSIZEMOVE:
      placeChanged = true;
      return 0;
    case WM_COMMAND:
      OnCommand(window, LOWORD(wParam));
      return 0;
    case WM_HELP:
      ShowContextHelp(HELP_TOPIC_RESULTS, kHelpWindowContext);
      return TRUE;
    case WM_NOTIFY: {
      // The list notifies from this thread; another thread's record is a
      // stranger's address (posted ones never get here: base/posted_guard.h).
      if (InSendMessage()) {
        break;
      }
      NMHDR* header = reinterpret_cast<NMHDR*>(lParam);
      NoteColumnDrag(header);
      LRESULT result;
      if (header->idFrom == IDC_RESULTS_LIST && OnListNotify(header, &result)) {
        return result;
      }
      if (header->code == static_cast<UINT>(NM_CUSTOMDRAW) &&
          (header->hwndFrom == results.copyButton || header->hwndFrom == results.saveButton)) {
        return DrawExportButton(reinterpret_cast<NMCUSTOMDRAW*>(lParam));
      }
      break;
    }
    default:
      break;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

void CreateResultsWindow() {
  WNDCLASSA wc{};
  wc.lpfnWndProc = ResultsWndProc;
  wc.hInstance = ProgramInstance();
  wc.hIcon = LoadIconA(ProgramInstance(), MAKEINTRESOURCEA(IDI_TOLVA));  // the main window's icon: one shared handle
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = "qolt_results";
  RegisterClassA(&wc);
  isXpOrLater = IsXpOrLaterVersion();
  resultsWindow = CreateWindowExA(0, "qolt_results", "", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0, 0, 0, nullptr,
                                  nullptr, ProgramInstance(), nullptr);
}

ResultsWindowStart ReadResultsWindowStart() {
  // Both random numbers are drawn whether or not the keys are present. The
  // first run's rectangle scales with the window's DPI; a stored one is the
  // window's own pixels.
  Point firstRun{Scaled(10 + (std::rand() & 127)), Scaled(10 + (std::rand() & 127))};
  storedRect = {firstRun.x, firstRun.y, ResultsFirstRunSize().x, ResultsFirstRunSize().y};
  ReadSettingsTable("ResultsWindowPos", kResultsWindowPosKeys);
  return ResultsWindowStart{storedRect, shownSetting != 0, ResultsMinimumSize(), ResultsFirstRunSize(), firstRun};
}

void ShowResultsWindow() {
  ShowWindow(resultsWindow, SW_SHOWNORMAL);
  BringWindowToTop(resultsWindow);
  StoreChosenSetting(&shownSetting, 1, &shownChanged);
}

bool WriteResultsWindowSettings() {
  if (results.list == nullptr) {
    return true;
  }
  for (int column = 0; column < kResultColumns; ++column) {
    columnWidths[column] = static_cast<int32_t>(SendMessageA(results.list, LVM_GETCOLUMNWIDTH, column, 0));
  }
  WINDOWPLACEMENT placement{};
  placement.length = sizeof placement;
  GetWindowPlacement(resultsWindow, &placement);
  const RECT& r = placement.rcNormalPosition;
  storedRect = {r.left, r.top, r.right - r.left, r.bottom - r.top};
  bool written = WriteSettingsTable("ResultsWindowPos", kResultsWindowPosKeys);
  return WriteSettingsTable("ColumnWidth", kColumnWidthKeys) && written;
}

void ToggleResultsWindow() {
  if (IsWindowVisible(resultsWindow)) {
    HideResultsWindow(resultsWindow);  // as its Close does
  } else {
    ShowResultsWindow();
  }
}

int AddResult(uint64_t time, const LocalTime* localTime, int live) {
  if (results.list == nullptr) {
    return -1;
  }
  int row = ResultCount();
  if (row == 0) {
    EnableExportButtons(TRUE);
  }
  char pcTime[sizeof ResultRecord{}.pcTime] = "";
  if (localTime != nullptr) {
    FormatPcTime(*localTime, pcTime, sizeof pcTime);
  }
  // Every cell is worked out when shown: adding a row costs the same however
  // many rows the list holds, though the new row changes the percentages of
  // all of them.
  uint64_t total = AppendResultRow(time, localTime, live, pcTime, CurrentBasis());
  JournalRowAdded(live, time, localTime);
  if (!results.batch) {
    CountInNewRow(row);
  }
  UpdatePercentages(row + 1, total);
  return row;
}

void RecomputeResults() {
  int n = ResultCount();
  if (n == 0) {
    return;
  }
  UpdatePercentages(n, RecomputeResultRows(CurrentBasis()));
}

void ClearResults() {
  SendMessageA(results.list, LVM_DELETEALLITEMS, 0, 0);  // the list forgets its selection too
  ClearResultRows();
  EnableExportButtons(FALSE);
  JournalListCleared();
}

int ResultCount() { return ResultRowCount(); }

ResultRecord* ResultAt(int row) { return ResultRowAt(row); }

uint64_t ResultUnits(int row) {
  const ResultRecord* r = ResultAt(row);
  return r ? r->units : 0;
}

void DeleteResult(int row) {
  if (!DeleteResultRow(row)) {
    return;
  }
  JournalRowDeleted(row);
  // The list moves its selection and focus past the deleted row itself.
  SendMessageA(results.list, LVM_DELETEITEM, static_cast<WPARAM>(row), 0);
  SetListCount();
}

// Each row's percentage is worked out as the row is painted, from the one
// reference total, so how many rows changed does not matter here.
void UpdatePercentages(int /*count*/, uint64_t total) {
  SetResultReference(total);
  if (!results.batch) {
    InvalidateRows();
  }
}

void SetResultComment(int row, const char* text) {
  if (!SetResultRowComment(row, text)) {
    return;
  }
  JournalCommentSet(row, ResultAt(row)->comment);
  SendMessageA(results.list, LVM_REDRAWITEMS, static_cast<WPARAM>(row), row);
}

void BeginResultsBatch() {
  results.batch = true;
  JournalBeginBatch();
  SendMessageA(results.list, WM_SETREDRAW, FALSE, 0);
}

void EndResultsBatch() {
  results.batch = false;
  JournalEndBatch();
  SetListCount();
  SendMessageA(results.list, WM_SETREDRAW, TRUE, 0);
  // The count and the scrolling to the last row, once for all the rows.
  int n = ResultCount();
  if (n > 0) {
    SendMessageA(results.list, LVM_ENSUREVISIBLE, static_cast<WPARAM>(n - 1), FALSE);
  }
  RedrawWindow(results.list, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
}

const char* ResultCellText(int row, int column, char* buffer) {
  const ResultRecord* r = ResultAt(row);
  return r ? CellText(*r, row, column, buffer) : "";
}

TextBytes ResultsText() {
  int32_t widths[kResultColumns];
  for (int column = 0; column < kResultColumns; ++column) {
    widths[column] = static_cast<int32_t>(SendMessageA(results.list, LVM_GETCOLUMNWIDTH, column, 0));
  }
  return BuildResultsText(ResultCount(), widths, RowsCell, nullptr);
}
