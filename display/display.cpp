// The digits window "qolt_ib": its off-screen picture and the drawing of
// the text; the font's fit is display/digit_fit.cpp's.
#include "display/display.h"

#include <commctrl.h>

#include <algorithm>

#include "base/clock_win.h"
#include "base/handles.h"
#include "display/colours.h"
#include "display/digit_fit.h"
#include "display/font.h"
#include "display/name_change.h"
#include "display/transparency.h"
#include "resources/resource.h"

HWND digitsWindow = nullptr;
int drawingWidth = 0;
int drawingHeight = 0;
HDC digitsWindowDC = nullptr;
HDC memoryDC = nullptr;

namespace {

struct DisplayState {
  HBITMAP memoryBitmap;   // exactly drawingWidth x drawingHeight
  HBITMAP initialBitmap;  // memoryDC's own, put back before it is deleted
  int renderPending;      // the picture must be drawn again before it is copied
  RECT renderRect;        // the part of the picture to draw again
  NameChangePacer namePacer;  // what accessibility tools were last told
  bool nameTimerArmed;        // TIMER_NAME_CHANGE runs for a held-back change
  bool windowSeen;            // the main window was visible once
};

DisplayState display{};  // owned here, alive from WM_CREATE to WM_DESTROY

RECT WholePicture() {
  return RECT{0, 0, drawingWidth, drawingHeight};
}

void OnCreate(HWND window) {
  digitsWindow = window;
  digitsWindowDC = GetWindowDC(window);
  memoryDC = CreateCompatibleDC(digitsWindowDC);
  SetBkMode(memoryDC, TRANSPARENT);
  CreateColourBrushes();
  LoadDigitFontResource();
}

void OnDestroy(HWND window) {
  ReleaseLayeredPicture();  // drawn through memoryDC, it goes with it
  if (display.memoryBitmap != nullptr) {
    SelectObject(memoryDC, display.initialBitmap);
    DeleteObject(display.memoryBitmap);
  }
  ReleaseDigitFont();
  DeleteDC(memoryDC);
  ReleaseDC(window, digitsWindowDC);
  ReleaseColourBrushes();
  ForgetLapInversion();
  memoryDC = nullptr;
  digitsWindowDC = nullptr;
  display = DisplayState{};
  digitsWindow = nullptr;
}

LRESULT OnPaint(HWND window) {
  if (!GetUpdateRect(window, nullptr, FALSE)) {
    return DefWindowProcA(window, WM_PAINT, 0, 0);
  }
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  if (display.renderPending) {
    RenderDigits();
  }
  const RECT& r = paint.rcPaint;
  BitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, memoryDC, r.left, r.top, SRCCOPY);
  EndPaint(window, &paint);
  return 0;
}

// The window's text is the shown text: screen readers (MSAA's client
// object, UI Automation's window text) and automation tools read the time
// from it, with no call of the system at each refresh.
LRESULT CopyShownText(WPARAM size, LPARAM buffer) {
  if (size == 0 || buffer == 0) {
    return 0;
  }
  char* out = reinterpret_cast<char*>(buffer);
  lstrcpynA(out, displayText, static_cast<int>(std::min<WPARAM>(size, sizeof displayText)));
  return lstrlenA(out);
}

LRESULT OnTimer(HWND window, WPARAM id, LPARAM lParam) {
  switch (id) {
    case TIMER_NAME_CHANGE:
      KillTimer(window, TIMER_NAME_CHANGE);
      display.nameTimerArmed = false;
      AnnounceTextChange(true);
      return 0;
    case TIMER_FLASH:
      ToggleFlash();
      return 0;
    case TIMER_DIGITS_ONLY:
      OnDigitsOnlyTimer(window);
      return 0;
    default:
      return DefWindowProcA(window, WM_TIMER, id, lParam);
  }
}

LRESULT CALLBACK DigitsWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      OnCreate(window);
      return 0;
    case WM_DESTROY:
      OnDestroy(window);
      return 0;
    case WM_PAINT:
      return OnPaint(window);
    case WM_TIMER:
      return OnTimer(window, wParam, lParam);
    case WM_GETTEXT:
      return CopyShownText(wParam, lParam);
    case WM_GETTEXTLENGTH:
      return lstrlenA(displayText);
    case WM_MOUSEMOVE:
      OnDigitsMouseMove();
      return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      SendMessageA(GetParent(window), message, wParam, lParam);  // the main window acts on clicks
      return 0;
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

}  // namespace

void CreateDigitsWindow(HWND parent) {
  // No class brush: erasing does nothing, so the screen never shows an
  // empty window between an erase and the copy of the picture.
  WNDCLASSA wc{};
  wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = DigitsWndProc;
  wc.hInstance = ProgramInstance();
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.lpszClassName = "qolt_ib";
  RegisterClassA(&wc);
  CreateWindowExA(WS_EX_NOPARENTNOTIFY, "qolt_ib", nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, parent, nullptr,
                  ProgramInstance(), nullptr);
}

namespace {

// Draws the text centred in `rect` with ExtTextOutA's `options` and
// rectangle.
void DrawCentredText(const RECT& rect, UINT options, const RECT* area) {
  int length = lstrlenA(displayText);
  // A refresh that changed only equal-width digits keeps the measured
  // width: the text is placed without measuring it again.
  SIZE size{digitFit.fittedTextWidth, digitFit.textHeight};
  if (!KeepsTheMeasuredWidth()) {
    GetTextExtentPoint32A(memoryDC, displayText, length, &size);
  }
  // Centred both ways; RequestTextRepaint finds the characters' places
  // by the same rule.
  int x = rect.left + (rect.right - rect.left - size.cx) / 2;
  int y = rect.top + (rect.bottom - rect.top - size.cy) / 2;
  ExtTextOutA(memoryDC, x, y, options, area, displayText, static_cast<UINT>(length), nullptr);
}

}  // namespace

void DrawDisplayText(RECT* rect, bool measureOnly) {
  if (!measureOnly) {
    DrawCentredText(*rect, 0, nullptr);
    return;
  }
  SIZE size = MeasureDisplayText();
  rect->right = rect->left + size.cx;
  rect->bottom = rect->top + size.cy;
}

void FitDigitFont(int width, int height) {
  FitDigits(width, height);
  display.renderRect = WholePicture();
}

TextWidthChange CheckTextWidth(int width, int height, bool keepsItsSize) {
  if (KeepsTheMeasuredWidth()) {
    return TextWidthChange{};
  }
  int measured = MeasureDisplayText().cx;
  switch (DecideTextWidth(measured, digitFit.fittedTextWidth, keepsItsSize)) {
    case TextWidthKeep:
      NoteMeasuredText(measured);
      return TextWidthChange{};
    case TextWidthRefit:
      FitDigitFont(width, height);
      return TextWidthChange{};
    case TextWidthResizeWindow:
      break;
  }
  return TextWidthChange{true, measured, digitFit.fittedTextWidth - measured};
}

void ResizeDrawingArea(int width, int height) {
  // The layout runs on every WM_SIZE, also when the size did not change
  // (showing the window, for one): the picture and the fit still hold then.
  if (display.memoryBitmap != nullptr && width == drawingWidth && height == drawingHeight) {
    RequestRepaint(1);
    return;
  }
  drawingWidth = width;
  drawingHeight = height;
  HBITMAP bitmap = CreateCompatibleBitmap(digitsWindowDC, std::max(width, 1), std::max(height, 1));
  HGDIOBJ replaced = SelectObject(memoryDC, bitmap);
  if (display.memoryBitmap != nullptr) {
    DeleteObject(replaced);
  } else {
    display.initialBitmap = static_cast<HBITMAP>(replaced);
  }
  display.memoryBitmap = bitmap;
  FitDigitFont(width, height);
  RequestRepaint(1);
}

void RenderDigits() {
  RECT whole = WholePicture();
  RECT area;
  IntersectRect(&area, &display.renderRect, &whole);
  // The fill and the text clipped to the area in one call: a refresh many
  // times a second then costs one switch into the graphics driver, not up
  // to four (clip, fill, text, clip back).
  SetBkColor(memoryDC, CurrentBackgroundBrushColour());
  DrawCentredText(whole, ETO_OPAQUE | ETO_CLIPPED, &area);
  display.renderPending = 0;
  SetRectEmpty(&display.renderRect);
}

void RequestRepaint(int level) {
  if (level > 0) {
    display.renderPending = 1;
    display.renderRect = WholePicture();
  }
  if (digitsOnlyActive) {
    RenderLayered();
  } else if (digitsWindow != nullptr) {
    InvalidateRect(digitsWindow, nullptr, FALSE);
  }
}

namespace {

// How far left of the first changed character's cell the repaint must
// start: as far as the ink of any character from there on reaches, in the
// new text and in the old. A text that differs from the last measured one
// only in digits came from a text that did too, so the characters that
// changed were digits in both; otherwise any character may have left ink.
int RepaintReachLeft(int firstChanged) {
  if (!KeepsTheMeasuredWidth()) {
    return digitFit.leftOverhang;
  }
  int reach = digitFit.digitsReachLeft;
  for (const char* c = displayText + firstChanged; *c != '\0'; ++c) {
    auto u = static_cast<unsigned char>(*c);
    reach = std::max(reach, u >= 32 && u <= 126 ? digitFit.reachLeft[u - 32] : digitFit.leftOverhang);
  }
  return reach;
}

}  // namespace

void RequestTextRepaint(int firstChanged) {
  if (colours.lapInverted) {
    // The lap's inverted picture stays on the screen as it was taken; its
    // end copies the picture of the text then.
    display.renderPending = 1;
    display.renderRect = WholePicture();
    return;
  }
  if (digitsOnlyActive || digitsWindow == nullptr) {
    RequestRepaint(1);
    return;
  }
  // The text kept its width, so the characters before the first changed one
  // stay where they were: only the rest of the picture changes, and only
  // between the highest and the lowest ink and left of the ink's right end.
  RECT changed = WholePicture();
  if (digitFit.leftOverhang >= 0 && firstChanged > 0) {
    changed.top = digitFit.inkTop;
    changed.bottom = digitFit.inkBottom;
    // The characters before it are those of the measured text or digits of
    // the same advance: it starts where the measured text's did.
    SIZE before{};
    if (KeepsTheMeasuredWidth() && firstChanged <= 31) {
      before.cx = digitFit.measuredEnds[firstChanged - 1];
    } else {
      GetTextExtentPoint32A(memoryDC, displayText, firstChanged, &before);
    }
    int textLeft = (drawingWidth - digitFit.fittedTextWidth) / 2;
    changed.left = std::max(0, textLeft + static_cast<int>(before.cx) - RepaintReachLeft(firstChanged));
    changed.right = std::min(drawingWidth, textLeft + digitFit.fittedTextWidth + digitFit.rightOverhang);
  }
  // What is still to draw is drawn and copied with it: after a refit
  // (CheckTextWidth in a maximised window) that is the whole picture.
  UnionRect(&display.renderRect, &display.renderRect, &changed);
  changed = display.renderRect;
  display.renderPending = 1;
  RenderDigits();
  // Copied at once through the window's own device context: a refresh
  // many times a second then costs no invalidation and no paint message,
  // each of which is a round trip to the wineserver under Wine. Whatever
  // else is invalid is still copied by WM_PAINT.
  int edge = DigitsEdge();
  BitBlt(digitsWindowDC, edge + changed.left, edge + changed.top, changed.right - changed.left,
         changed.bottom - changed.top, memoryDC, changed.left, changed.top, SRCCOPY);
}

void AnnounceTextChange(bool paced) {
  if (digitsWindow == nullptr) {
    return;
  }
  // Before the window is first shown no reader has met it, and its showing
  // makes them read its name: the start-up's reset announces nothing, and
  // the first paint waits neither for the event nor for the clock's DLL.
  if (!display.windowSeen) {
    display.windowSeen = IsWindowVisible(MainWindowHandle()) != FALSE;
    if (!display.windowSeen) {
      return;
    }
  }
  NameChangeStep step = PaceNameChange(&display.namePacer, displayText, NowTick(), paced);
  if (step.announce) {
    if (display.nameTimerArmed) {
      KillTimer(digitsWindow, TIMER_NAME_CHANGE);
      display.nameTimerArmed = false;
    }
    NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, digitsWindow, OBJID_CLIENT, CHILDID_SELF);
  } else if (step.laterMs != 0 && !display.nameTimerArmed) {
    // Once for the end of the second, not at every held-back refresh (each
    // SetTimer is a round trip to the wineserver under Wine): a display
    // that changes only then still gets announced.
    SetTimer(digitsWindow, TIMER_NAME_CHANGE, step.laterMs, nullptr);
    display.nameTimerArmed = true;
  }
}

int DigitsEdge() {
  bool framed = digitsWindow != nullptr &&
                (GetWindowLongPtrA(digitsWindow, GWL_EXSTYLE) & WS_EX_STATICEDGE) != 0;
  return framed ? 1 : 0;
}

void RedrawAll() {
  display.renderPending = 1;
  display.renderRect = WholePicture();
  if (digitsOnlyActive) {
    RenderLayered();
  } else if (MainWindowHandle() != nullptr) {
    RedrawWindow(MainWindowHandle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
  }
}
