// The DPI a window is drawn at. The per-monitor functions are looked up at
// run time: user32 of systems before Windows 10 has none of them, and an
// import would keep the program from starting there.
#include "base/window_dpi.h"

#include "base/dpi_scale.h"

namespace {

using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
using GetSystemMetricsForDpiFunction = int(WINAPI*)(int, UINT);
using SystemParametersInfoForDpiFunction = BOOL(WINAPI*)(UINT, UINT, PVOID, UINT, UINT);

// Null when user32 lacks the function; each caller tests for that and takes its older way. The
// module handle is only looked up, not counted, so there is nothing to free.
FARPROC User32Function(const char* name) {
  HMODULE user32 = GetModuleHandleA("user32.dll");
  return user32 != nullptr ? GetProcAddress(user32, name) : nullptr;
}

int32_t ScreenDpi() {
  HDC screen = GetDC(nullptr);
  int dpi = screen != nullptr ? GetDeviceCaps(screen, LOGPIXELSY) : 0;
  if (screen != nullptr) {
    ReleaseDC(nullptr, screen);
  }
  // Without a screen DC the base DPI stands in, so callers can divide by the result.
  return dpi > 0 ? dpi : kBaseDpi;
}

}  // namespace

int32_t WindowDpi(HWND window) {
  // Looked up once, at the first call; a null result is kept as well.
  static const auto getDpiForWindow = reinterpret_cast<GetDpiForWindowFunction>(User32Function("GetDpiForWindow"));
  if (getDpiForWindow != nullptr && window != nullptr) {
    UINT dpi = getDpiForWindow(window);
    // 0 is the answer for a window that is not valid; the screen's DPI serves then.
    if (dpi != 0) {
      return static_cast<int32_t>(dpi);
    }
  }
  return ScreenDpi();
}

int SystemMetricForDpi(int index, int32_t dpi) {
  static const auto forDpi = reinterpret_cast<GetSystemMetricsForDpiFunction>(User32Function("GetSystemMetricsForDpi"));
  return forDpi != nullptr ? forDpi(index, static_cast<UINT>(dpi)) : GetSystemMetrics(index);
}

// Null also comes back when `base` cannot be described or the new font cannot be made, so a caller
// falls back on `base` in each case.
HFONT FontForDpi(HFONT base, int32_t dpi) {
  int32_t systemDpi = ScreenDpi();
  LOGFONTA font{};
  if (dpi == systemDpi || GetObjectA(base, sizeof font, &font) == 0) {
    return nullptr;
  }
  // MulDiv rounds and keeps the sign, which tells character height from cell height: -12 at 96 DPI
  // becomes -18 at 144. A width of 0 stays 0 and leaves the choice to the system.
  font.lfHeight = MulDiv(font.lfHeight, dpi, systemDpi);
  font.lfWidth = MulDiv(font.lfWidth, dpi, systemDpi);
  return CreateFontIndirectA(&font);
}

namespace {

SystemParametersInfoForDpiFunction ParametersForDpi() {
  static const auto forDpi =
      reinterpret_cast<SystemParametersInfoForDpiFunction>(User32Function("SystemParametersInfoForDpi"));
  return forDpi;
}

// The call for a DPI exists only for the wide records; a face name is narrowed.
void NarrowFont(const LOGFONTW& wide, LOGFONTA* font) {
  // Up to the face name the wide and narrow records have the same layout, so one copy carries
  // height, weight and the rest.
  CopyMemory(font, &wide, offsetof(LOGFONTW, lfFaceName));
  WideCharToMultiByte(CP_ACP, 0, wide.lfFaceName, -1, font->lfFaceName, LF_FACESIZE, nullptr, nullptr);
}

}  // namespace

bool IconTitleFontForDpi(int32_t dpi, LOGFONTA* font) {
  LOGFONTW wide{};
  if (ParametersForDpi() != nullptr &&
      ParametersForDpi()(SPI_GETICONTITLELOGFONT, sizeof wide, &wide, 0, static_cast<UINT>(dpi))) {
    NarrowFont(wide, font);
    return true;
  }
  return SystemParametersInfoA(SPI_GETICONTITLELOGFONT, sizeof *font, font, 0) != 0;
}

bool CaptionFontForDpi(int32_t dpi, LOGFONTA* font) {
  NONCLIENTMETRICSW wide{};
  // The system checks this size, so it is set before the call.
  wide.cbSize = sizeof wide;
  if (ParametersForDpi() != nullptr &&
      ParametersForDpi()(SPI_GETNONCLIENTMETRICS, sizeof wide, &wide, 0, static_cast<UINT>(dpi))) {
    NarrowFont(wide.lfCaptionFont, font);
    return true;
  }
  NONCLIENTMETRICSA metrics{};
  metrics.cbSize = sizeof metrics;
  if (!SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
    return false;
  }
  *font = metrics.lfCaptionFont;
  // This description is for the system's DPI and is scaled here; the one from the call for a DPI
  // already fits and must not be scaled again.
  font->lfHeight = MulDiv(font->lfHeight, dpi, ScreenDpi());
  return true;
}

void WidenToCaption(HWND dialog) {
  const int32_t dpi = WindowDpi(dialog);
  LOGFONTA description{};
  char caption[128];
  // An empty caption has nothing to fit and leaves the dialog as it is.
  if (!CaptionFontForDpi(dpi, &description) || GetWindowTextA(dialog, caption, sizeof caption) == 0) {
    return;
  }
  HFONT font = CreateFontIndirectA(&description);
  HDC dc = GetDC(dialog);
  HGDIOBJ old = SelectObject(dc, font);
  SIZE text{};
  GetTextExtentPoint32A(dc, caption, lstrlenA(caption), &text);
  // The font has to be out of the DC before it is deleted.
  SelectObject(dc, old);
  ReleaseDC(dialog, dc);
  DeleteObject(font);
  // The caption bar holds the frame on both sides, a margin before the text
  // and one before the close button (a dialog's caption has no icon).
  const int needed = text.cx + SystemMetricForDpi(SM_CXSIZE, dpi) + 2 * SystemMetricForDpi(SM_CXFIXEDFRAME, dpi) +
                     ScaleToDpi(16, dpi);
  RECT box;
  GetWindowRect(dialog, &box);
  const int grow = needed - (box.right - box.left);
  // Never narrows, so a second call on a dialog already wide enough changes nothing.
  if (grow <= 0) {
    return;
  }
  // Direct children only; what lies inside them moves along. SWP_NOZORDER below keeps the sibling
  // order this walk follows.
  for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    RECT r;
    GetWindowRect(child, &r);
    // SetWindowPos takes a child's place in its parent's client coordinates, while GetWindowRect
    // gives screen ones.
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
    SetWindowPos(child, nullptr, r.left + grow / 2, r.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  // The left edge goes out by the half the controls went in: with a growth of 40 the dialog starts
  // 20 further left and its controls sit 20 further right inside it, so they stay where they were
  // on the screen.
  SetWindowPos(dialog, nullptr, box.left - grow / 2, box.top, box.right - box.left + grow, box.bottom - box.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
}
