// The normal and compact window modes and the placement of the main window.
#include "app/window_modes.h"

#include <commctrl.h>

#include <cstdlib>

#include "app/app.h"
#include "app/toolbar.h"
#include "base/handles.h"
#include "base/settings.h"
#include "base/window_dpi.h"
#include "base/window_geometry.h"
#include "display/colours.h"
#include "display/digit_fit.h"
#include "display/display.h"
#include "display/transparency.h"
#include "results/results.h"

int32_t Compact = 0;
int32_t AlwaysOnTop = 0;

namespace {

RECT normalRect;   // restored rectangle of the normal mode
RECT compactRect;  // restored rectangle of the compact mode
bool fullScreenFromNormal = false;  // leaving full-screen goes back to the normal mode

// A press on the digits waiting to become a move of the window.
struct PendingDrag {
  bool armed;
  POINT from;  // screen point of the press
};
PendingDrag drag{};

const char kSection[] = "WindowPos";

constexpr size_t kMaxWorkAreas = 16;
struct WorkAreas {
  Rect rects[kMaxWorkAreas];
  size_t count;
};

Rect ToRect(const RECT& r) {
  return {r.left, r.top, r.right, r.bottom};
}

Rect WorkAreaOf(HWND window) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  GetMonitorInfoA(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &info);
  return ToRect(info.rcWork);
}

// Section "WindowPos" as the file holds it; the rectangles are made from it
// at start and it is made from them at exit.
StoredWindowRect storedNormal;
StoredWindowRect storedCompact;
int32_t storedMode;  // "Compact": 0 normal, 1 compact, 2 compact and maximised
Point firstRunNormal;   // the first run's places, drawn at every start
Point firstRunCompact;

// The places default to the random draws of this start: the reader keeps
// what it finds in the record when a key is absent.
const SettingEntry kWindowPosKeys[] = {
    IntSettingOrKept("XNormal", &storedNormal.x, SettingWritten),
    IntSettingOrKept("YNormal", &storedNormal.y, SettingWritten),
    IntSettingOrKept("WNormal", &storedNormal.width, SettingWritten),
    IntSettingOrKept("HNormal", &storedNormal.height, SettingWritten),
    IntSettingOrKept("XCompact", &storedCompact.x, SettingWritten),
    IntSettingOrKept("YCompact", &storedCompact.y, SettingWritten),
    IntSettingOrKept("WCompact", &storedCompact.width, SettingWritten),
    IntSettingOrKept("HCompact", &storedCompact.height, SettingWritten),
    IntSetting("Compact", &storedMode, 0, SettingWritten),
};

RECT ToRECT(const Rect& r) {
  return {r.left, r.top, r.right, r.bottom};
}

StoredWindowRect ToStored(const RECT& r) {
  return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

BOOL CALLBACK AddWorkArea(HMONITOR monitor, HDC, LPRECT, LPARAM list) {
  auto* areas = reinterpret_cast<WorkAreas*>(list);
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (areas->count < kMaxWorkAreas && GetMonitorInfoA(monitor, &info)) {
    areas->rects[areas->count++] = ToRect(info.rcWork);
  }
  return TRUE;
}

WorkAreas CurrentWorkAreas() {
  WorkAreas areas{};
  EnumDisplayMonitors(nullptr, nullptr, AddWorkArea, reinterpret_cast<LPARAM>(&areas));
  return areas;
}

void ApplyModeStyles() {
  HWND w = MainWindowHandle();
  LONG_PTR exStyle = GetWindowLongPtrA(w, GWL_EXSTYLE);
  LONG_PTR style = GetWindowLongPtrA(w, GWL_STYLE);
  if (Compact != 0) {
    exStyle |= WS_EX_TOOLWINDOW;
    style = (style & ~static_cast<LONG_PTR>(WS_CAPTION)) | WS_POPUP;
  } else {
    exStyle &= ~static_cast<LONG_PTR>(WS_EX_TOOLWINDOW);
    style = (style & ~static_cast<LONG_PTR>(WS_POPUP | WS_CAPTION)) | WS_CAPTION;
  }
  SetWindowLongPtrA(w, GWL_EXSTYLE, exStyle);
  SetWindowLongPtrA(w, GWL_STYLE, style);
}

void ApplyDigitsEdge() {
  if (digitsWindow == nullptr) {
    return;
  }
  LONG_PTR exStyle = GetWindowLongPtrA(digitsWindow, GWL_EXSTYLE);
  if (Compact != 0) {
    exStyle &= ~static_cast<LONG_PTR>(WS_EX_STATICEDGE);
  } else {
    exStyle |= WS_EX_STATICEDGE;
  }
  SetWindowLongPtrA(digitsWindow, GWL_EXSTYLE, exStyle);
  SetWindowPos(digitsWindow, nullptr, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

}  // namespace

Point FirstRunSize(bool compact) {
  return FirstRunWindowSize(compact, app.dpi);
}

Point MinimumWindowSize(bool compact) {
  int buttonWidth = 0;
  int buttonHeight = 0;
  ToolbarButtonSize(&buttonWidth, &buttonHeight);
  return MinimumTrackSize(compact, buttonWidth, buttonHeight, SystemMetricForDpi(SM_CXBORDER, app.dpi),
                          SystemMetricForDpi(SM_CYBORDER, app.dpi), SystemMetricForDpi(SM_CYCAPTION, app.dpi), app.dpi);
}

RECT VisibleOnStart(const StoredWindowRect& stored, Point minimum, Point firstRunSize, Point firstRunPosition) {
  StartSizes sizes{minimum, {SystemMetricForDpi(SM_CXMAXTRACK, app.dpi), SystemMetricForDpi(SM_CYMAXTRACK, app.dpi)},
                   firstRunSize};
  WorkAreas areas = CurrentWorkAreas();
  return ToRECT(VisibleStartRect(stored, sizes, firstRunPosition, areas.rects, areas.count));
}

void ReadWindowPos() {
  // One random draw for each random default, in this order, whether or not
  // the keys are present: the sequence of later draws stays the same.
  // Saved rectangles are the window's own pixels; only the defaults scale.
  DefaultPlacement d = DefaultWindowPositions(std::rand, app.dpi);
  firstRunNormal = {d.xNormal, d.yNormal};
  firstRunCompact = {d.xCompact, d.yCompact};
  Point normalSize = FirstRunSize(false);
  Point compactSize = FirstRunSize(true);
  storedNormal = {d.xNormal, d.yNormal, normalSize.x, normalSize.y};
  storedCompact = {d.xCompact, d.yCompact, compactSize.x, compactSize.y};
  ReadSettingsTable(kSection, kWindowPosKeys);
  Compact = storedMode;
}

void KeepStartRectanglesVisible() {
  normalRect = VisibleOnStart(storedNormal, MinimumWindowSize(false), FirstRunSize(false), firstRunNormal);
  compactRect = VisibleOnStart(storedCompact, MinimumWindowSize(true), FirstRunSize(true), firstRunCompact);
}

void WriteWindowPos() {
  StorePlacement(Compact != 0 ? &compactRect : &normalRect);
  storedNormal = ToStored(normalRect);
  storedCompact = ToStored(compactRect);
  storedMode = IsZoomed(MainWindowHandle()) ? 2 : (Compact != 0 ? 1 : 0);
  WriteSettingsTable(kSection, kWindowPosKeys);
}

void StorePlacement(RECT* rect) {
  WINDOWPLACEMENT placement{};
  placement.length = sizeof placement;
  if (GetWindowPlacement(MainWindowHandle(), &placement)) {
    *rect = placement.rcNormalPosition;
  }
}

void ApplyPlacement(const RECT* rect, bool show) {
  WINDOWPLACEMENT placement{};
  placement.length = sizeof placement;
  GetWindowPlacement(MainWindowHandle(), &placement);
  placement.showCmd = show && !digitsOnlyActive ? SW_SHOW : SW_HIDE;
  placement.rcNormalPosition = *rect;
  SetWindowPlacement(MainWindowHandle(), &placement);
  if (digitsOnlyActive) {
    RenderLayered();
    ShowWindow(MainWindowHandle(), SW_SHOW);
  }
}

void RescaleHiddenModeRect(int32_t oldDpi, int32_t newDpi) {
  // The shown mode's rectangle follows the system's suggestion; the other
  // one keeps its corner and takes the new DPI's size.
  RECT* rect = Compact != 0 ? &normalRect : &compactRect;
  rect->right = rect->left + MulDiv(rect->right - rect->left, newDpi, oldDpi);
  rect->bottom = rect->top + MulDiv(rect->bottom - rect->top, newDpi, oldDpi);
}

void SetCompactMode(int32_t value, bool initial) {
  if (!initial) {
    ShowWindow(MainWindowHandle(), SW_HIDE);
  }
  Compact = value;
  if (app.toolbar != nullptr) {
    ShowWindow(app.toolbar, Compact != 0 ? SW_HIDE : SW_SHOW);
  }
  ApplyModeStyles();
  SetMainClassBrush(Compact != 0);
  ApplyDigitsEdge();
  if (app.tooltip != nullptr) {
    SendMessageA(app.tooltip, TTM_ACTIVATE, Compact != 0 ? TRUE : FALSE, 0);
  }
  ApplyPlacement(Compact != 0 ? &compactRect : &normalRect, !initial);
  PostMessageA(MainWindowHandle(), WM_EXITSIZEMOVE, 0, 0);
}

void ToggleCompactMode() {
  StorePlacement(Compact != 0 ? &compactRect : &normalRect);
  SetCompactMode(Compact == 0 ? 1 : 0, false);
  SetAlwaysOnTop(Compact, MainWindowHandle());
}

void EnterFullScreen() {
  fullScreenFromNormal = Compact == 0;
  if (Compact == 0) {
    ToggleCompactMode();
  }
  ShowWindow(MainWindowHandle(), SW_SHOWMAXIMIZED);
}

void LeaveFullScreen() {
  ShowWindow(MainWindowHandle(), SW_RESTORE);
  if (fullScreenFromNormal && Compact != 0) {
    ToggleCompactMode();
  }
  fullScreenFromNormal = false;
}

void SetAlwaysOnTop(int32_t value, HWND window) {
  // The focus stays in the window, on the toolbar where it shows.
  if (window == MainWindowHandle()) {
    FocusToolbar();
  } else {
    SetFocus(window);
  }
  SetWindowPos(window, value != 0 ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  AlwaysOnTop = value;
}

void RestoreAlwaysOnTop(int32_t value) {
  AlwaysOnTop = value;
}

void LayoutClient(int width, int height) {
  int buttonWidth = 0;
  int buttonHeight = 0;
  ToolbarButtonSize(&buttonWidth, &buttonHeight);
  ClientLayout layout = LayoutClientArea(Compact != 0, width, height, buttonHeight, app.dpi);
  if (digitsWindow != nullptr) {
    MoveWindow(digitsWindow, layout.digits.left, layout.digits.top, layout.digits.right, layout.digits.bottom,
               TRUE);
  }
  ResizeDrawingArea(layout.drawingWidth, layout.drawingHeight);
}

void OnGetMinMaxInfo(MINMAXINFO* info) {
  Point size = MinimumWindowSize(Compact != 0);
  info->ptMinTrackSize.x = size.x;
  info->ptMinTrackSize.y = size.y;
}

void OnWindowPosChanging(HWND window, WINDOWPOS* pos) {
  // A maximised or minimised window is placed by the system: snapping it
  // would shift a full-screen window by its frame width.
  if ((pos->flags & SWP_NOMOVE) != 0 || IsZoomed(window) || IsIconic(window)) {
    return;
  }
  int cx = pos->cx;
  int cy = pos->cy;
  if ((pos->flags & SWP_NOSIZE) != 0) {
    RECT r;
    GetWindowRect(window, &r);
    cx = r.right - r.left;
    cy = r.bottom - r.top;
  }
  Point p = SnapToWorkArea(WorkAreaOf(window), pos->x, pos->y, cx, cy, app.dpi);
  pos->x = p.x;
  pos->y = p.y;
}

bool OnScreenCheck(HWND window) {
  // A maximised window covers the work area with its frame outside it on
  // purpose; a minimised one has no place of its own to check.
  if (IsZoomed(window) || IsIconic(window)) {
    return false;
  }
  RECT r;
  GetWindowRect(window, &r);
  Point p{};
  if (!OnScreenPosition(WorkAreaOf(window), ToRect(r), &p)) {
    return false;
  }
  SetWindowPos(window, nullptr, p.x, p.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOSENDCHANGING);
  return true;
}

void AdjustWindowMenu(HWND window) {
  HMENU menu = GetSystemMenu(window, FALSE);
  if (IsZoomed(window)) {
    EnableMenuItem(menu, SC_RESTORE, MF_BYCOMMAND | MF_ENABLED);
  }
  EnableMenuItem(menu, SC_MINIMIZE, MF_BYCOMMAND | MF_GRAYED);
}

void OnDragButtonDown(HWND window) {
  GetCursorPos(&drag.from);
  drag.armed = true;
  SetCapture(window);  // the moves come here, wherever the pointer goes
}

void OnDragMouseMove(HWND window, WPARAM buttons) {
  if (!drag.armed) {
    return;
  }
  POINT at;
  GetCursorPos(&at);
  if ((buttons & MK_LBUTTON) == 0) {
    OnDragButtonUp();  // the release went elsewhere
    return;
  }
  if (std::abs(at.x - drag.from.x) <= GetSystemMetrics(SM_CXDRAG) / 2 &&
      std::abs(at.y - drag.from.y) <= GetSystemMetrics(SM_CYDRAG) / 2) {
    return;
  }
  OnDragButtonUp();
  // The system's move by the caption, from the point of the press, as a
  // press on a caption begins it.
  SendMessageA(window, WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(drag.from.x, drag.from.y));
}

void OnDragButtonUp() {
  if (!drag.armed) {
    return;
  }
  drag.armed = false;
  ReleaseCapture();
}

void OnDragCaptureLost() {
  drag.armed = false;
}

void PaintCompactFrame(HWND window) {
  HDC dc = GetWindowDC(window);
  HDC recording = CreateEnhMetaFileA(dc, nullptr, nullptr, nullptr);

  RECT windowRect;
  GetWindowRect(window, &windowRect);
  RECT client;
  GetClientRect(window, &client);
  MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
  OffsetRect(&client, -windowRect.left, -windowRect.top);
  ExcludeClipRect(dc, client.left, client.top, client.right, client.bottom);

  RECT frame{0, 0, windowRect.right - windowRect.left, windowRect.bottom - windowRect.top};
  DrawEdge(recording, &frame, EDGE_RAISED, BF_RECT | BF_MIDDLE);
  HENHMETAFILE metafile = CloseEnhMetaFile(recording);

  frame.right -= 1;
  frame.bottom -= 1;
  EnumEnhMetaFile(dc, metafile, RecolourFrameRecord, nullptr, &frame);
  DeleteEnhMetaFile(metafile);
  ReleaseDC(window, dc);
}

bool MainWindowKeepsItsSize() {
  HWND main = MainWindowHandle();
  bool shown = main != nullptr && IsWindowVisible(main);
  // Before the window is first shown (the start-up reset) there is no size
  // on screen to keep: the layout that shows it fits again.
  return main == nullptr || IsZoomed(main) || (!shown && !IsIconic(main));
}

void FollowTextWidth(const TextWidthChange& change) {
  // The window grows or shrinks on its left by the text's change; the
  // digits keep their size and the right edge stays put.
  HWND main = MainWindowHandle();
  WINDOWPLACEMENT placement{};
  placement.length = sizeof placement;
  GetWindowPlacement(main, &placement);
  placement.rcNormalPosition.left += change.leftBy;
  if (!IsWindowVisible(main)) {
    placement.showCmd = SW_HIDE;  // in the tray: set the rectangle, stay hidden
  }
  SetWindowPlacement(main, &placement);
  if (IsIconic(main)) {
    NoteMeasuredText(change.measuredWidth);  // no size change happens now
  } else {
    PostMessageA(main, WM_EXITSIZEMOVE, 0, 0);
  }
}

void ApplyResultsWindowPlacement() {
  ResultsWindowStart start = ReadResultsWindowStart();
  WINDOWPLACEMENT placement{};
  placement.length = sizeof placement;
  GetWindowPlacement(resultsWindow, &placement);
  placement.showCmd = start.shown ? SW_SHOWNOACTIVATE : SW_HIDE;
  placement.rcNormalPosition = VisibleOnStart(start.stored, start.minimum, start.firstRunSize, start.firstRunPosition);
  SetWindowPlacement(resultsWindow, &placement);
}
