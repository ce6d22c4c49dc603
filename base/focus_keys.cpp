// Keyboard helpers for controls pressed from the keyboard.
#include "base/focus_keys.h"

#include <commctrl.h>

LRESULT DialogCodeWithEnter(HWND control, WPARAM wParam, LPARAM msg, LRESULT wanted) {
  const MSG* typed = reinterpret_cast<const MSG*>(msg);
  bool enter = typed != nullptr && typed->message == WM_KEYDOWN && typed->wParam == VK_RETURN;
  return DefSubclassProc(control, WM_GETDLGCODE, wParam, msg) | wanted | (enter ? DLGC_WANTMESSAGE : 0);
}

bool FirstPress(LPARAM keyFlags) {
  return (keyFlags & (1 << 30)) == 0;  // bit 30: the key was down before
}

void PaintWithFocusRect(HWND control, bool (*focusRect)(HWND control, HDC dc, RECT* r)) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(control, &paint);
  // The control paints into the given device context (as for WM_PRINTCLIENT),
  // clipped to what needs painting, and the rectangle goes over it.
  DefSubclassProc(control, WM_PAINT, reinterpret_cast<WPARAM>(dc), 0);
  RECT r;
  if (GetFocus() == control && focusRect(control, dc, &r)) {
    DrawFocusRect(dc, &r);
  }
  EndPaint(control, &paint);
}
