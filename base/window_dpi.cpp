// The DPI a window is drawn at. The per-monitor functions are looked up at
// run time: user32 of systems before Windows 10 has none of them, and an
// import would keep the program from starting there.
#include "base/window_dpi.h"

#include "base/dpi_scale.h"

namespace {

using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
using GetSystemMetricsForDpiFunction = int(WINAPI*)(int, UINT);
using SystemParametersInfoForDpiFunction = BOOL(WINAPI*)(UINT, UINT, PVOID, UINT, UINT);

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
  return dpi > 0 ? dpi : kBaseDpi;
}

}  // namespace

int32_t WindowDpi(HWND window) {
  static const auto getDpiForWindow = reinterpret_cast<GetDpiForWindowFunction>(User32Function("GetDpiForWindow"));
  if (getDpiForWindow != nullptr && window != nullptr) {
    UINT dpi = getDpiForWindow(window);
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

HFONT FontForDpi(HFONT base, int32_t dpi) {
  int32_t systemDpi = ScreenDpi();
  LOGFONTA font{};
  if (dpi == systemDpi || GetObjectA(base, sizeof font, &font) == 0) {
    return nullptr;
  }
  font.lfHeight = MulDiv(font.lfHeight, dpi, systemDpi);
  font.lfWidth = MulDiv(font.lfWidth, dpi, systemDpi);
  return CreateFontIndirectA(&font);
}

bool IconTitleFontForDpi(int32_t dpi, LOGFONTA* font) {
  static const auto forDpi =
      reinterpret_cast<SystemParametersInfoForDpiFunction>(User32Function("SystemParametersInfoForDpi"));
  if (forDpi != nullptr) {
    // The call exists only for the wide record; its face name is narrowed.
    LOGFONTW wide{};
    if (forDpi(SPI_GETICONTITLELOGFONT, sizeof wide, &wide, 0, static_cast<UINT>(dpi))) {
      CopyMemory(font, &wide, offsetof(LOGFONTW, lfFaceName));
      WideCharToMultiByte(CP_ACP, 0, wide.lfFaceName, -1, font->lfFaceName, LF_FACESIZE, nullptr, nullptr);
      return true;
    }
  }
  return SystemParametersInfoA(SPI_GETICONTITLELOGFONT, sizeof *font, font, 0) != 0;
}
