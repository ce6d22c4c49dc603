// The normal and compact window modes and the placement of the main window.
#include "app/window_modes.h"

#include <commctrl.h>

#include <cstdlib>

#include "app/app.h"
#include "app/settings.h"
#include "app/toolbar.h"
#include "app/window_geometry.h"
#include "display/colours.h"
#include "display/display.h"
#include "display/transparency.h"

int32_t Compact = 0;
int32_t AlwaysOnTop = 0;

namespace {

RECT normalRect;   // restored rectangle of the normal mode
RECT compactRect;  // restored rectangle of the compact mode

const char kSection[] = "WindowPos";

Rect ToRect(const RECT& r) {
  return {r.left, r.top, r.right, r.bottom};
}

Rect WorkAreaOf(HWND window) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  GetMonitorInfoA(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &info);
  return ToRect(info.rcWork);
}

void ReadRect(const char* x, const char* y, const char* w, const char* h, int32_t defaultX, int32_t defaultY,
              int32_t defaultW, int32_t defaultH, RECT* rect) {
  rect->left = ReadIntSetting(kSection, x, defaultX);
  rect->top = ReadIntSetting(kSection, y, defaultY);
  rect->right = rect->left + ReadIntSetting(kSection, w, defaultW);
  rect->bottom = rect->top + ReadIntSetting(kSection, h, defaultH);
}

void WriteRect(const char* x, const char* y, const char* w, const char* h, const RECT& rect) {
  WriteIntSetting(kSection, x, rect.left);
  WriteIntSetting(kSection, y, rect.top);
  WriteIntSetting(kSection, w, rect.right - rect.left);
  WriteIntSetting(kSection, h, rect.bottom - rect.top);
}

void SetMainClassBackground() {
  HBRUSH brush;
  if (Compact != 0) {
    brush = CompactClassBrush();
  } else if (!LooksLikeSystemColours()) {
    brush = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
  } else {
    return;  // the button-face brush is in place already
  }
  SetClassLongPtrA(app.mainWindow, GCLP_HBRBACKGROUND, reinterpret_cast<LONG_PTR>(brush));
}

void ApplyModeStyles() {
  HWND w = app.mainWindow;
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
  if (app.digitsWindow == nullptr) {
    return;
  }
  LONG_PTR exStyle = GetWindowLongPtrA(app.digitsWindow, GWL_EXSTYLE);
  if (Compact != 0) {
    exStyle &= ~static_cast<LONG_PTR>(WS_EX_STATICEDGE);
  } else {
    exStyle |= WS_EX_STATICEDGE;
  }
  SetWindowLongPtrA(app.digitsWindow, GWL_EXSTYLE, exStyle);
  SetWindowPos(app.digitsWindow, nullptr, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

}  // namespace

void ReadWindowPos() {
  // One random draw for each random default, in this order, whether or not
  // the keys are present: the sequence of later draws stays the same.
  DefaultPlacement d = DefaultWindowPositions(std::rand);
  ReadRect("XNormal", "YNormal", "WNormal", "HNormal", d.xNormal, d.yNormal, 620, 160, &normalRect);
  ReadRect("XCompact", "YCompact", "WCompact", "HCompact", d.xCompact, d.yCompact, 156, 28, &compactRect);
  Compact = ReadIntSetting(kSection, "Compact", 0);
}

void WriteWindowPos() {
  StorePlacement(Compact != 0 ? &compactRect : &normalRect);
  WriteRect("XNormal", "YNormal", "WNormal", "HNormal", normalRect);
  WriteRect("XCompact", "YCompact", "WCompact", "HCompact", compactRect);
  WriteIntSetting(kSection, "Compact", IsZoomed(app.mainWindow) ? 2 : (Compact != 0 ? 1 : 0));
}

void StorePlacement(RECT* rect) {
  WINDOWPLACEMENT placement{};
  placement.length = sizeof placement;
  if (GetWindowPlacement(app.mainWindow, &placement)) {
    *rect = placement.rcNormalPosition;
  }
}

void ApplyPlacement(const RECT* rect, bool show) {
  WINDOWPLACEMENT placement{};
  placement.length = sizeof placement;
  GetWindowPlacement(app.mainWindow, &placement);
  placement.showCmd = show && !digitsOnlyActive ? SW_SHOW : SW_HIDE;
  placement.rcNormalPosition = *rect;
  SetWindowPlacement(app.mainWindow, &placement);
  if (digitsOnlyActive) {
    RenderLayered();
    ShowWindow(app.mainWindow, SW_SHOW);
  }
}

void SetCompactMode(int32_t value, bool initial) {
  if (!initial) {
    ShowWindow(app.mainWindow, SW_HIDE);
  }
  Compact = value;
  if (app.toolbar != nullptr) {
    ShowWindow(app.toolbar, Compact != 0 ? SW_HIDE : SW_SHOW);
  }
  ApplyModeStyles();
  SetMainClassBackground();
  ApplyDigitsEdge();
  if (app.tooltip != nullptr) {
    SendMessageA(app.tooltip, TTM_ACTIVATE, Compact != 0 ? TRUE : FALSE, 0);
  }
  ApplyPlacement(Compact != 0 ? &compactRect : &normalRect, !initial);
  PostMessageA(app.mainWindow, WM_EXITSIZEMOVE, 0, 0);
}

void ToggleCompactMode() {
  StorePlacement(Compact != 0 ? &compactRect : &normalRect);
  SetCompactMode(Compact == 0 ? 1 : 0, false);
  SetAlwaysOnTop(Compact, app.mainWindow);
}

void SetAlwaysOnTop(int32_t value, HWND window) {
  SetFocus(window);
  SetWindowPos(window, value != 0 ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  AlwaysOnTop = value;
}

void LayoutClient(int width, int height) {
  int buttonWidth = 0;
  int buttonHeight = 0;
  ToolbarButtonSize(&buttonWidth, &buttonHeight);
  ClientLayout layout = LayoutClientArea(Compact != 0, width, height, buttonHeight);
  if (app.digitsWindow != nullptr) {
    MoveWindow(app.digitsWindow, layout.digits.left, layout.digits.top, layout.digits.right, layout.digits.bottom,
               TRUE);
  }
  ResizeDrawingArea(layout.drawingWidth, layout.drawingHeight);
}

void OnGetMinMaxInfo(MINMAXINFO* info) {
  int buttonWidth = 0;
  int buttonHeight = 0;
  ToolbarButtonSize(&buttonWidth, &buttonHeight);
  Point size = MinimumTrackSize(Compact != 0, buttonWidth, buttonHeight, GetSystemMetrics(SM_CXBORDER),
                                GetSystemMetrics(SM_CYBORDER), GetSystemMetrics(SM_CYCAPTION));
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
  Point p = SnapToWorkArea(WorkAreaOf(window), pos->x, pos->y, cx, cy);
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
