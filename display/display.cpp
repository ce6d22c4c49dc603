// The digits window "qolt_ib": its off-screen picture, the drawing of the
// text and the fitting of the digit font to the drawing area.
#include "display/display.h"

#include <commctrl.h>

#include <algorithm>

#include "app/app.h"
#include "app/window_modes.h"
#include "base/clock_win.h"
#include "base/handles.h"
#include "display/colours.h"
#include "display/font.h"
#include "display/name_change.h"
#include "display/transparency.h"
#include "resources/resource.h"

int drawingWidth = 0;
int drawingHeight = 0;
HDC digitsWindowDC = nullptr;
HDC memoryDC = nullptr;

namespace {

struct DisplayState {
  HBITMAP memoryBitmap;   // exactly drawingWidth x drawingHeight
  HBITMAP initialBitmap;  // memoryDC's own, put back before it is deleted
  HFONT digitFont;
  HFONT initialFont;      // memoryDC's default font, likewise
  int renderPending;      // the picture must be drawn again before it is copied
  RECT renderRect;        // the part of the picture to draw again
  int fittedTextWidth;    // width of displayText right after the last fit
  int textHeight;         // height of a line in the digit font
  int inkBottom;          // the picture's rows below this one never take ink
  int inkTop;             // nor the rows above this one
  int leftOverhang;       // how far any glyph's ink reaches left of its cell; -1 unknown
  int rightOverhang;      // how far any glyph's ink reaches right of its cell
  int reachLeft[95];      // the same for each of the characters 32 to 126
  int digitsReachLeft;    // the same for the ten digits
  bool digitsShareAdvance;  // the fitted font's ten digits have one advance
  char measuredText[32];  // the text whose width is fittedTextWidth
  int measuredEnds[31];   // where each of its characters ends, from its start
  int lastEnds[31];       // the same for the text measured last
  NameChangePacer namePacer;  // what accessibility tools were last told
  bool nameTimerArmed;        // TIMER_NAME_CHANGE runs for a held-back change
};

DisplayState display{};  // owned here, alive from WM_CREATE to WM_DESTROY

RECT WholePicture() {
  return RECT{0, 0, drawingWidth, drawingHeight};
}

int MeasureText(int height, int width) {
  RECT r{0, 0, width, height};
  DrawDisplayText(&r, true);
  return r.right - r.left;
}

// How far the fitted font's glyphs reach left of their cells, each and
// the farthest: slanted digits lean into the character before them, so a
// partial repaint starts that far left of the first changed character.
// The widths include the slant of a font that the font mapper makes italic.
void MeasureOverhang() {
  ABC widths[95];
  display.leftOverhang = -1;
  if (!GetCharABCWidthsA(memoryDC, 32, 126, widths)) {
    return;  // not a TrueType font: every change repaints the whole picture
  }
  display.leftOverhang = 0;
  display.rightOverhang = 0;
  display.digitsReachLeft = 0;
  for (int i = 0; i < 95; ++i) {
    display.rightOverhang = std::max(display.rightOverhang, std::max(0, -widths[i].abcC) + 2);
    int reach = std::max(0, -widths[i].abcA) + 2;
    display.reachLeft[i] = reach;
    display.leftOverhang = std::max(display.leftOverhang, reach);
    if (i + 32 >= '0' && i + 32 <= '9') {
      display.digitsReachLeft = std::max(display.digitsReachLeft, reach);
    }
  }
}

// The row below which no glyph of the fitted font reaches, the text centred
// as DrawDisplayText centres it: the font's lowest ink (any glyph's) under
// its baseline, two rows more for the smoothing of the edges. Under the
// digits lies the room the digital font keeps free at the bottom of its
// cell, which a refresh need neither draw nor copy again. Without outline
// metrics, the whole height.
void MeasureInkBottom() {
  OUTLINETEXTMETRICA metrics{};
  metrics.otmSize = sizeof metrics;
  if (GetOutlineTextMetricsA(memoryDC, sizeof metrics, &metrics) == 0) {
    display.inkBottom = drawingHeight;
    return;
  }
  int baseline = (drawingHeight - display.textHeight) / 2 + static_cast<int>(metrics.otmTextMetrics.tmAscent);
  display.inkBottom = std::min(drawingHeight, baseline - static_cast<int>(metrics.otmrcFontBox.bottom) + 2);
}

// Columns the fit keeps free of ink at each side of the drawing area.
constexpr int kInkMargin = 2;

// How far the ink of the text's first and last characters, or of any digit
// (the refresh changes digits without a new fit), reaches out of their
// cells, the farther of the two ends, one pixel more for the smoothing.
int InkOverhang() {
  int length = lstrlenA(displayText);
  ABC digits[10];
  ABC first{};
  ABC last{};
  if (!GetCharABCWidthsA(memoryDC, '0', '9', digits)) {
    return 0;  // not a TrueType font: its glyphs stay inside their cells
  }
  int reach = 0;
  for (const ABC& d : digits) {
    reach = std::max({reach, -d.abcA, -d.abcC});
  }
  if (length > 0) {
    auto firstChar = static_cast<unsigned char>(displayText[0]);
    auto lastChar = static_cast<unsigned char>(displayText[length - 1]);
    if (GetCharABCWidthsA(memoryDC, firstChar, firstChar, &first) &&
        GetCharABCWidthsA(memoryDC, lastChar, lastChar, &last)) {
      reach = std::max({reach, -first.abcA, -last.abcC});
    }
  }
  return reach + 1;
}

// The row above which no glyph of the fitted font reaches, centred as
// DrawDisplayText centres it: the highest of the font's box and of the ink
// of the characters 32 to 126 as drawn, two rows more for the smoothing.
// The box is the outlines' own; the glyphs' ink includes what a bold made
// from a regular face grows above them, which the digital font leaves room
// for at the top of its cell. Without outline metrics, the top row.
void MeasureInkTop() {
  OUTLINETEXTMETRICA metrics{};
  metrics.otmSize = sizeof metrics;
  display.inkTop = 0;
  if (GetOutlineTextMetricsA(memoryDC, sizeof metrics, &metrics) == 0) {
    return;
  }
  int highest = static_cast<int>(metrics.otmrcFontBox.top);
  const MAT2 identity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
  for (UINT c = 32; c <= 126; ++c) {
    GLYPHMETRICS glyph{};
    if (GetGlyphOutlineA(memoryDC, c, GGO_METRICS, &glyph, 0, nullptr, &identity) == GDI_ERROR) {
      return;
    }
    highest = std::max(highest, static_cast<int>(glyph.gmptGlyphOrigin.y));
  }
  int baseline = (drawingHeight - display.textHeight) / 2 + static_cast<int>(metrics.otmTextMetrics.tmAscent);
  display.inkTop = std::max(0, baseline - highest - 2);
}

// Whether the ten digits have one advance, as the digital font's have.
bool DigitsShareOneAdvance() {
  INT advances[10];
  if (!GetCharWidth32A(memoryDC, '0', '9', advances)) {
    return false;
  }
  return std::all_of(advances, advances + 10, [&](INT a) { return a == advances[0]; });
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// When the digits share one advance, a text that differs from the last
// measured one only where both have digits has that one's width: the
// refresh need not measure it again, many times a second.
bool KeepsTheMeasuredWidth() {
  if (!display.digitsShareAdvance) {
    return false;
  }
  const char* a = display.measuredText;
  const char* b = displayText;
  for (; *a != '\0' && *b != '\0'; ++a, ++b) {
    if (*a != *b && !(IsDigit(*a) && IsDigit(*b))) {
      return false;
    }
  }
  return *a == *b;
}

// Notes the text measured last (by MeasureText), its width and its
// characters' places.
void NoteMeasuredText(int width) {
  display.fittedTextWidth = width;
  lstrcpynA(display.measuredText, displayText, sizeof display.measuredText);
  std::copy(display.lastEnds, display.lastEnds + 31, display.measuredEnds);
}

void OnCreate(HWND window) {
  app.digitsWindow = window;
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
  if (display.digitFont != nullptr) {
    SelectObject(memoryDC, display.initialFont);
    DeleteObject(display.digitFont);
  }
  DeleteDC(memoryDC);
  ReleaseDC(window, digitsWindowDC);
  ReleaseColourBrushes();
  ForgetLapInversion();
  if (app.tooltip != nullptr) {
    DestroyWindow(app.tooltip);  // it has no owner to go with (app/titles.cpp)
    app.tooltip = nullptr;
  }
  memoryDC = nullptr;
  digitsWindowDC = nullptr;
  display = DisplayState{};
  app.digitsWindow = nullptr;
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

void OnButtonDown(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (Compact != 0 && app.tooltip != nullptr) {
    // Deactivating hides a tip that is showing.
    SendMessageA(app.tooltip, TTM_ACTIVATE, FALSE, 0);
    SendMessageA(app.tooltip, TTM_ACTIVATE, TRUE, 0);
  }
  SendMessageA(GetParent(window), message, wParam, lParam);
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
      if (wParam == TIMER_NAME_CHANGE) {
        KillTimer(window, TIMER_NAME_CHANGE);
        display.nameTimerArmed = false;
        AnnounceTextChange(NowTick(), true);
        return 0;
      }
      return DefWindowProcA(window, message, wParam, lParam);
    case WM_GETTEXT:
      return CopyShownText(wParam, lParam);
    case WM_GETTEXTLENGTH:
      return lstrlenA(displayText);
    case WM_MOUSEMOVE:
      OnDigitsMouseMove();
      return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
      OnButtonDown(window, message, wParam, lParam);
      return 0;
    case WM_LBUTTONDBLCLK:
      SendMessageA(GetParent(window), message, wParam, lParam);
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
  SIZE size{display.fittedTextWidth, display.textHeight};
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
  int length = lstrlenA(displayText);
  SIZE size{};
  // The characters' places come with the width at no extra cost: kept
  // with the measured text, they place a refresh's first changed one.
  GetTextExtentExPointA(memoryDC, displayText, std::min(length, 31), 0, nullptr, display.lastEnds, &size);
  rect->right = rect->left + size.cx;
  rect->bottom = rect->top + size.cy;
}

void CreateDigitFont(int height, int width) {
  DigitLogFont.lfHeight = height;
  DigitLogFont.lfWidth = width;
  HFONT font = CreateFontIndirectA(&DigitLogFont);
  HGDIOBJ replaced = SelectObject(memoryDC, font);
  if (display.digitFont != nullptr) {
    DeleteObject(replaced);
  } else {
    display.initialFont = static_cast<HFONT>(replaced);
  }
  display.digitFont = font;
  TEXTMETRICA metrics{};
  GetTextMetricsA(memoryDC, &metrics);
  display.textHeight = metrics.tmHeight;
}

void FitDigitFont(int height, int width) {
  // The height is always the drawing height; only the width is searched, in
  // one proportional step from a probe width.
  CreateDigitFont(height, kProbeCharWidth);
  int charWidth = FittedCharWidth(width, MeasureText(height, width));
  CreateDigitFont(height, charWidth);
  int measured = MeasureText(height, width);
  // The step leaves about half a character of room, which the ink at the
  // ends may need more than: slanted digits lean out of their cells, and a
  // bold made from a regular face grows each glyph to the right and widens
  // it by a pixel, which at the compact window's size is more than the step
  // foresees. Narrower digits until the ink fits, a few steps at most.
  for (int step = 0; step < 4 && charWidth > 1; ++step) {
    int overhang = InkOverhang();
    int room = width - 2 * (overhang + kInkMargin) - 1;
    if (measured <= room) {
      break;
    }
    charWidth = std::min(charWidth - 1, static_cast<int>(static_cast<long long>(charWidth) * std::max(room, 0) /
                                                         std::max(measured, 1)));
    CreateDigitFont(height, std::max(charWidth, 1));
    measured = MeasureText(height, width);
  }
  NoteMeasuredText(measured);
  MeasureOverhang();
  MeasureInkBottom();
  MeasureInkTop();
  display.digitsShareAdvance = DigitsShareOneAdvance();
  display.renderRect = WholePicture();
}

bool CheckTextWidth(int height, int width) {
  if (KeepsTheMeasuredWidth()) {
    return true;
  }
  int measured = MeasureText(height, width);
  HWND main = MainWindowHandle();
  bool shown = main != nullptr && IsWindowVisible(main);
  // Before the window is first shown (the start-up reset) there is no size
  // on screen to keep: the layout that shows it fits again.
  bool maximised = main == nullptr || IsZoomed(main) || (!shown && !IsIconic(main));
  switch (DecideTextWidth(measured, display.fittedTextWidth, maximised)) {
    case TextWidthKeep:
      NoteMeasuredText(measured);
      return true;
    case TextWidthRefit:
      FitDigitFont(height, width);
      return true;
    case TextWidthResizeWindow:
      break;
  }
  // The window grows or shrinks on its left by the text's change; the
  // digits keep their size and the right edge stays put.
  WINDOWPLACEMENT placement{};
  placement.length = sizeof placement;
  GetWindowPlacement(main, &placement);
  placement.rcNormalPosition.left += display.fittedTextWidth - measured;
  if (!shown) {
    placement.showCmd = SW_HIDE;  // in the tray: set the rectangle, stay hidden
  }
  SetWindowPlacement(main, &placement);
  if (IsIconic(main)) {
    NoteMeasuredText(measured);  // no size change happens now
  } else {
    PostMessageA(main, WM_EXITSIZEMOVE, 0, 0);
  }
  return false;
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
  FitDigitFont(height, width);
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
  } else if (app.digitsWindow != nullptr) {
    InvalidateRect(app.digitsWindow, nullptr, FALSE);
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
    return display.leftOverhang;
  }
  int reach = display.digitsReachLeft;
  for (const char* c = displayText + firstChanged; *c != '\0'; ++c) {
    auto u = static_cast<unsigned char>(*c);
    reach = std::max(reach, u >= 32 && u <= 126 ? display.reachLeft[u - 32] : display.leftOverhang);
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
  if (digitsOnlyActive || app.digitsWindow == nullptr) {
    RequestRepaint(1);
    return;
  }
  // The text kept its width, so the characters before the first changed one
  // stay where they were: only the rest of the picture changes, and only
  // between the highest and the lowest ink and left of the ink's right end.
  RECT changed = WholePicture();
  if (display.leftOverhang >= 0 && firstChanged > 0) {
    changed.top = display.inkTop;
    changed.bottom = display.inkBottom;
    // The characters before it are those of the measured text or digits of
    // the same advance: it starts where the measured text's did.
    SIZE before{};
    if (KeepsTheMeasuredWidth() && firstChanged <= 31) {
      before.cx = display.measuredEnds[firstChanged - 1];
    } else {
      GetTextExtentPoint32A(memoryDC, displayText, firstChanged, &before);
    }
    int textLeft = (drawingWidth - display.fittedTextWidth) / 2;
    changed.left = std::max(0, textLeft + static_cast<int>(before.cx) - RepaintReachLeft(firstChanged));
    changed.right = std::min(drawingWidth, textLeft + display.fittedTextWidth + display.rightOverhang);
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

void AnnounceTextChange(uint64_t now, bool paced) {
  if (app.digitsWindow == nullptr) {
    return;
  }
  NameChangeStep step = PaceNameChange(&display.namePacer, displayText, now, paced);
  if (step.announce) {
    if (display.nameTimerArmed) {
      KillTimer(app.digitsWindow, TIMER_NAME_CHANGE);
      display.nameTimerArmed = false;
    }
    NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, app.digitsWindow, OBJID_CLIENT, CHILDID_SELF);
  } else if (step.laterMs != 0 && !display.nameTimerArmed) {
    // Once for the end of the second, not at every held-back refresh (each
    // SetTimer is a round trip to the wineserver under Wine): a display
    // that changes only then still gets announced.
    SetTimer(app.digitsWindow, TIMER_NAME_CHANGE, step.laterMs, nullptr);
    display.nameTimerArmed = true;
  }
}

int DigitsEdge() {
  bool framed = app.digitsWindow != nullptr &&
                (GetWindowLongPtrA(app.digitsWindow, GWL_EXSTYLE) & WS_EX_STATICEDGE) != 0;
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
