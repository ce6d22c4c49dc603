// Transparency and the digits-only mode.
#include "display/transparency.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdint>

#include "base/handles.h"
#include "display/display.h"
#include "resources/resource.h"

TransparencyState transparencyState{};  // every run starts opaque, nothing is saved
bool digitsOnlyActive = false;
HWND transparencyDialog = nullptr;
LayeredPicture layeredPicture{};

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
// window's area less its static edge in the normal window, which is the
// drawing area the digit font is fitted to.
RECT TextRectangle(const RECT& main) {
  RECT digits;
  GetWindowRect(digitsWindow, &digits);
  int edge = DigitsEdge();
  return {digits.left - main.left + edge, digits.top - main.top + edge, digits.right - main.left - edge,
          digits.bottom - main.top - edge};
}

HBITMAP CreatePicture(int width, int height, uint32_t** pixels) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;  // bottom-up
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(memoryDC, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  *pixels = static_cast<uint32_t*>(bits);
  return bitmap;
}

// The two sections at the main window's size: the ones of the last
// rendering while that size stays, new ones after a change.
bool PrepareLayeredPicture(int width, int height) {
  LayeredPicture& p = layeredPicture;
  if (p.colour != nullptr && p.width == width && p.height == height) {
    return true;
  }
  ReleaseLayeredPicture();
  p.colour = CreatePicture(width, height, &p.colourPixels);
  p.mask = CreatePicture(width, height, &p.maskPixels);
  p.width = width;
  p.height = height;
  if (p.colour == nullptr || p.mask == nullptr) {
    ReleaseLayeredPicture();
    return false;
  }
  return true;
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
      transparencyDialog = nullptr;
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace

void ApplyTransparency() {
  HWND window = MainWindowHandle();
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
    // The pointer watch of the mode ends with it: its next tick would
    // bring the digits alone back.
    KillTimer(digitsWindow, TIMER_DIGITS_ONLY);
    LeaveDigitsOnly();
  }
}

void EnterDigitsOnly() {
  digitsOnlyActive = true;
  // Taking the style away and giving it back drops any constant-opacity
  // attributes: a window that has them cannot take a per-pixel-alpha picture.
  SetLayeredStyle(MainWindowHandle(), false);
  SetLayeredStyle(MainWindowHandle(), true);
  RenderLayered();
}

void LeaveDigitsOnly() {
  digitsOnlyActive = false;
  ReleaseLayeredPicture();
  ApplyTransparency();
  if (transparencyState.transparency == 0) {
    RedrawWindow(MainWindowHandle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
  }
}

void RenderLayered() {
  HWND window = MainWindowHandle();
  RECT main;
  GetWindowRect(window, &main);
  int width = main.right - main.left;
  int height = main.bottom - main.top;
  if (width <= 0 || height <= 0 || memoryDC == nullptr || !PrepareLayeredPicture(width, height)) {
    return;
  }
  LayeredPicture& p = layeredPicture;
  size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
  // Black and fully transparent again, as new sections start.
  std::fill(p.colourPixels, p.colourPixels + count, 0u);
  std::fill(p.maskPixels, p.maskPixels + count, 0u);
  RECT text = TextRectangle(main);
  BLENDFUNCTION blend = CurrentBlend();

  // Drawn as the display draws, with its digit font and its text colour:
  // the digits' colour, the other one in the inverted phase of flashing, or
  // the complement that confirms a lap.
  int saved = SaveDC(memoryDC);
  SelectObject(memoryDC, p.colour);
  DrawDisplayText(&text, false);
  // The same text in pure red gives the coverage, with the same
  // anti-aliasing as the colour picture.
  SelectObject(memoryDC, p.mask);
  SetTextColor(memoryDC, RGB(255, 0, 0));
  DrawDisplayText(&text, false);
  GdiFlush();
  MergeCoverageIntoAlpha(p.colourPixels, p.maskPixels, count);
  SelectObject(memoryDC, p.colour);
  POINT origin{0, 0};
  SIZE size{width, height};
  UpdateLayeredWindow(window, nullptr, nullptr, &size, memoryDC, &origin, 0, &blend, ULW_ALPHA);
  // Back to the display's own picture and text colour.
  RestoreDC(memoryDC, saved);
}

void ReleaseLayeredPicture() {
  LayeredPicture& p = layeredPicture;
  if (p.colour != nullptr) {
    DeleteObject(p.colour);
  }
  if (p.mask != nullptr) {
    DeleteObject(p.mask);
  }
  p = LayeredPicture{};
}

void ShowTransparencyDialog(HWND owner) {
  transparencyDialog =
      CreateDialogParamA(ProgramInstance(), MAKEINTRESOURCEA(IDD_TRANSPARENCY), owner, TransparencyDialogProc, 0);
}

void OnDigitsMouseMove() {
  if (!digitsOnlyActive) {
    return;
  }
  LeaveDigitsOnly();
  // Restarted by every movement; its tick finds out where the pointer went.
  SetTimer(digitsWindow, TIMER_DIGITS_ONLY, 1000, nullptr);
}

void OnDigitsOnlyTimer(HWND digits) {
  if (!transparencyState.digitsOnlyOption) {
    KillTimer(digits, TIMER_DIGITS_ONLY);  // the user turned the mode off meanwhile
    return;
  }
  POINT cursor;
  GetCursorPos(&cursor);
  HWND under = WindowFromPoint(cursor);
  // Away from the main window and its children (the digits, the toolbar).
  HWND main = GetParent(digits);
  if (under != main && !IsChild(main, under) && !IsIconic(main)) {
    KillTimer(digits, TIMER_DIGITS_ONLY);
    EnterDigitsOnly();
  }
}
