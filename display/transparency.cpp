// Transparency and the digits-only mode.
#include "display/transparency.h"

#include <commctrl.h>

#include <cstdint>

#include "app/app.h"
#include "app/window_modes.h"
#include "display/display.h"
#include "resources/resource.h"

TransparencyState transparencyState{};  // every run starts opaque, nothing is saved
bool digitsOnlyActive = false;

namespace {

BLENDFUNCTION CurrentBlend() {
  BLENDFUNCTION blend{};
  blend.BlendOp = AC_SRC_OVER;
  blend.SourceConstantAlpha = OpacityFromTransparency(transparencyState.transparency);
  blend.AlphaFormat = AC_SRC_ALPHA;
  return blend;
}

void SetLayeredStyle(HWND window, bool layered) {
  LONG_PTR exStyle = GetWindowLongPtrA(window, GWL_EXSTYLE);
  LONG_PTR wanted = layered ? (exStyle | WS_EX_LAYERED) : (exStyle & ~static_cast<LONG_PTR>(WS_EX_LAYERED));
  if (wanted != exStyle) {
    SetWindowLongPtrA(window, GWL_EXSTYLE, wanted);
  }
}

// Where the digits go in the picture of the whole main window: the digits
// window's area less its static edge in the normal window.
RECT TextRectangle(const RECT& main) {
  RECT digits;
  if (app.digitsWindow != nullptr) {
    GetWindowRect(app.digitsWindow, &digits);
  } else {
    // No digits window yet: the main window's client area stands in.
    GetClientRect(app.mainWindow, &digits);
    MapWindowPoints(app.mainWindow, nullptr, reinterpret_cast<POINT*>(&digits), 2);
  }
  int edge = Compact == 0 ? 1 : 0;
  return {digits.left - main.left + edge, digits.top - main.top + edge, digits.right - main.left - edge,
          digits.bottom - main.top - edge};
}

// Draws displayText centred in `rect` in the DC's text colour. This stands in
// for the display's own text drawing into its off-screen context, which takes
// its place once the digits window keeps that picture: until then a font is
// fitted to the rectangle here, as high as fits and no wider than it.
HFONT CreateDigitsFont(int height) {
  return CreateFontA(-height, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_TT_PRECIS,
                     CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, DEFAULT_PITCH, "Arial");
}

HFONT CreateFittedFont(HDC dc, const RECT& rect) {
  int height = (rect.bottom - rect.top) * 4 / 5;
  HFONT font = CreateDigitsFont(height);
  HGDIOBJ old = SelectObject(dc, font);
  RECT extent{0, 0, 0, 0};
  DrawTextA(dc, displayText, -1, &extent, DT_SINGLELINE | DT_NOPREFIX | DT_CALCRECT);
  SelectObject(dc, old);
  int width = rect.right - rect.left;
  if (extent.right > width) {
    DeleteObject(font);
    font = CreateDigitsFont(height * width / extent.right);
  }
  return font;
}

void DrawDigits(HDC dc, RECT rect) {
  HFONT font = CreateFittedFont(dc, rect);
  HGDIOBJ old = SelectObject(dc, font);
  DrawTextA(dc, displayText, -1, &rect, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOCLIP | DT_NOPREFIX);
  SelectObject(dc, old);
  DeleteObject(font);
}

HBITMAP CreatePicture(HDC dc, int width, int height, uint32_t** pixels) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;  // bottom-up
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  *pixels = static_cast<uint32_t*>(bits);
  return bitmap;
}

// ---- the dialog ----

void ShowValue(HWND dialog) {
  char text[16];
  wsprintfA(text, "%u%%", static_cast<unsigned>(transparencyState.transparency));
  SetDlgItemTextA(dialog, IDC_TR_VALUE, text);
}

void InitDialog(HWND dialog) {
  HWND slider = GetDlgItem(dialog, IDC_TR_SLIDER);
  SendMessageA(slider, TBM_SETRANGE, FALSE, MAKELPARAM(0, kMaxTransparency));
  SendMessageA(slider, TBM_SETSELEND, FALSE, kMaxSettledTransparency);
  SendMessageA(slider, TBM_SETTICFREQ, 5, 0);
  SendMessageA(slider, TBM_SETPOS, TRUE, transparencyState.transparency);
  ShowValue(dialog);
  CheckDlgButton(dialog, IDC_TR_DIGITS_ONLY, transparencyState.digitsOnlyOption ? BST_CHECKED : BST_UNCHECKED);
}

void OnSlider(HWND dialog, HWND slider, int code) {
  uint32_t position = static_cast<uint32_t>(SendMessageA(slider, TBM_GETPOS, 0, 0));
  SliderOutcome outcome = OnSliderScroll(&transparencyState, position, code == TB_ENDTRACK);
  if (outcome.moveThumb) {
    SendMessageA(slider, TBM_SETPOS, TRUE, transparencyState.transparency);
  }
  if (outcome.apply) {
    ShowValue(dialog);
    ApplyTransparency();
  }
}

INT_PTR OnDialogCommand(HWND dialog, int id) {
  switch (id) {
    case IDC_TR_DIGITS_ONLY:
      transparencyState.digitsOnlyOption = IsDlgButtonChecked(dialog, IDC_TR_DIGITS_ONLY) == BST_CHECKED;
      ApplyDigitsOnly();
      return TRUE;
    case IDOK:
      AcceptTransparency(&transparencyState);
      DestroyWindow(dialog);
      return TRUE;
    case IDCANCEL:
      // The digits-only choice is not undone.
      CancelTransparency(&transparencyState);
      ApplyTransparency();
      DestroyWindow(dialog);
      return TRUE;
    default:
      return FALSE;
  }
}

INT_PTR CALLBACK TransparencyDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      InitDialog(dialog);
      return TRUE;
    case WM_HSCROLL:
      if (reinterpret_cast<HWND>(lParam) == GetDlgItem(dialog, IDC_TR_SLIDER)) {
        OnSlider(dialog, reinterpret_cast<HWND>(lParam), LOWORD(wParam));
        return TRUE;
      }
      return FALSE;
    case WM_COMMAND:
      return OnDialogCommand(dialog, LOWORD(wParam));
    case WM_DESTROY:
      app.transparencyDialog = nullptr;
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace

void ApplyTransparency() {
  HWND window = app.mainWindow;
  if (digitsOnlyActive) {
    if (transparencyState.transparency == 0) {
      RenderLayered();
      return;
    }
    // Only the constant opacity of the picture already shown changes. The
    // per-pixel-alpha flag stays: without it the whole window rectangle,
    // black wherever no digit is drawn, would show at the new opacity.
    BLENDFUNCTION blend = CurrentBlend();
    UpdateLayeredWindow(window, nullptr, nullptr, nullptr, nullptr, nullptr, 0, &blend, ULW_ALPHA);
    return;
  }
  if (transparencyState.transparency == 0) {
    SetLayeredStyle(window, false);
    return;
  }
  SetLayeredStyle(window, true);
  SetLayeredWindowAttributes(window, 0, OpacityFromTransparency(transparencyState.transparency), LWA_ALPHA);
}

void ApplyDigitsOnly() {
  if (transparencyState.digitsOnlyOption) {
    EnterDigitsOnly();
  } else {
    LeaveDigitsOnly();
  }
}

void EnterDigitsOnly() {
  digitsOnlyActive = true;
  // Taking the style away and giving it back drops any constant-opacity
  // attributes: a window that has them cannot take a per-pixel-alpha picture.
  SetLayeredStyle(app.mainWindow, false);
  SetLayeredStyle(app.mainWindow, true);
  RenderLayered();
}

void LeaveDigitsOnly() {
  digitsOnlyActive = false;
  ApplyTransparency();
  if (transparencyState.transparency == 0) {
    RedrawWindow(app.mainWindow, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
  }
}

void RenderLayered() {
  HWND window = app.mainWindow;
  RECT main;
  GetWindowRect(window, &main);
  int width = main.right - main.left;
  int height = main.bottom - main.top;
  if (width <= 0 || height <= 0) {
    return;
  }
  RECT text = TextRectangle(main);
  BLENDFUNCTION blend = CurrentBlend();

  HDC dc = CreateCompatibleDC(nullptr);
  int saved = SaveDC(dc);
  SetBkMode(dc, TRANSPARENT);
  uint32_t* colourPixels = nullptr;
  uint32_t* maskPixels = nullptr;
  // New sections start as zero: black and fully transparent.
  HBITMAP colour = CreatePicture(dc, width, height, &colourPixels);
  HBITMAP mask = CreatePicture(dc, width, height, &maskPixels);
  if (colour != nullptr && mask != nullptr) {
    SelectObject(dc, colour);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    DrawDigits(dc, text);
    // The same text in pure red gives the coverage, with the same
    // anti-aliasing as the colour picture.
    SelectObject(dc, mask);
    SetTextColor(dc, RGB(255, 0, 0));
    DrawDigits(dc, text);
    GdiFlush();
    MergeCoverageIntoAlpha(colourPixels, maskPixels, static_cast<size_t>(width) * static_cast<size_t>(height));
    SelectObject(dc, colour);
    POINT origin{0, 0};
    SIZE size{width, height};
    UpdateLayeredWindow(window, nullptr, nullptr, &size, dc, &origin, 0, &blend, ULW_ALPHA);
  }
  RestoreDC(dc, saved);
  DeleteDC(dc);
  if (colour != nullptr) {
    DeleteObject(colour);
  }
  if (mask != nullptr) {
    DeleteObject(mask);
  }
}

void ShowTransparencyDialog(HWND owner) {
  app.transparencyDialog =
      CreateDialogParamA(app.instance, MAKEINTRESOURCEA(IDD_TRANSPARENCY), owner, TransparencyDialogProc, 0);
}

void OnDigitsMouseMove() {
  if (!digitsOnlyActive) {
    return;
  }
  LeaveDigitsOnly();
  // Restarted by every movement; its tick finds out where the pointer went.
  SetTimer(app.mainWindow, TIMER_DIGITS_ONLY, 1000, nullptr);
}
