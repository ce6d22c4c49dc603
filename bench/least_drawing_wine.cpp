// The least drawing that shows a running stopwatch: every 10 ms it draws
// the characters of "00:00:00.00" that changed, and nothing else, with one
// ExtTextOutA straight into its window, in the digit face (heavy, italic)
// fitted to the drawing area as the program fits it. No memory bitmap, no
// second clock read, no accessibility event: what any display of these
// digits has to pay. The yardstick of bench/display_cpu.sh.
//
//   least_drawing.exe FONT.ttf WIDTH HEIGHT   a window whose client area is
//                                             WIDTH x HEIGHT
//   least_drawing.exe FONT.ttf full           the whole screen
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "display/display_text.h"

namespace {

struct Reference {
  int width;
  int height;
  HDC dc;             // the window's own (CS_OWNDC), kept
  HFONT font;
  int textLeft;       // where the text starts, centred as the program centres it
  int textTop;
  int ends[11];       // where each character ends, from the text's start
  int reachLeft;      // how far a glyph's ink reaches left of its cell
  int reachRight;     // and right
  int inkTop;
  int inkBottom;
  char shown[12];     // the text on screen
  LARGE_INTEGER start;
  LARGE_INTEGER frequency;
};

Reference ref{};  // owned here

HFONT DigitFont(int height, int width) {
  LOGFONTA font{};
  font.lfHeight = height;
  font.lfWidth = width;
  font.lfWeight = FW_HEAVY;
  font.lfItalic = TRUE;
  font.lfCharSet = DEFAULT_CHARSET;
  font.lfOutPrecision = OUT_TT_ONLY_PRECIS;
  font.lfQuality = PROOF_QUALITY;
  lstrcpynA(font.lfFaceName, "QOLT Digital", LF_FACESIZE);
  return CreateFontIndirectA(&font);
}

void UseFont(HFONT font) {
  HGDIOBJ old = SelectObject(ref.dc, font);
  if (ref.font != nullptr) {
    DeleteObject(old);
  }
  ref.font = font;
}

int TextWidth() {
  SIZE size{};
  GetTextExtentPoint32A(ref.dc, "00:00:00.00", 11, &size);
  return size.cx;
}

// The program's fit: the height is the area's, the width one proportional
// step from a probe width, then narrower until the ink at the ends fits.
void Fit() {
  UseFont(DigitFont(ref.height, kProbeCharWidth));
  int charWidth = FittedCharWidth(ref.width, TextWidth());
  UseFont(DigitFont(ref.height, charWidth));
  ABC digits[10];
  GetCharABCWidthsA(ref.dc, '0', '9', digits);
  int overhang = 0;
  for (const ABC& d : digits) {
    overhang = std::max({overhang, -d.abcA, -d.abcC});
  }
  for (int step = 0; step < 4 && charWidth > 1; ++step) {
    int room = ref.width - 2 * (overhang + 1 + 2) - 1;
    int measured = TextWidth();
    if (measured <= room) {
      break;
    }
    charWidth = std::min(charWidth - 1, charWidth * std::max(room, 0) / std::max(measured, 1));
    UseFont(DigitFont(ref.height, std::max(charWidth, 1)));
  }
  SIZE size{};
  GetTextExtentExPointA(ref.dc, "00:00:00.00", 11, 0, nullptr, ref.ends, &size);
  ref.textLeft = (ref.width - size.cx) / 2;
  ref.textTop = (ref.height - size.cy) / 2;
  ABC widths[10];
  GetCharABCWidthsA(ref.dc, '0', '9', widths);
  for (const ABC& w : widths) {
    ref.reachLeft = std::max(ref.reachLeft, std::max(0, -w.abcA) + 2);
    ref.reachRight = std::max(ref.reachRight, std::max(0, -w.abcC) + 2);
  }
  OUTLINETEXTMETRICA metrics{};
  metrics.otmSize = sizeof metrics;
  ref.inkTop = 0;
  ref.inkBottom = ref.height;
  if (GetOutlineTextMetricsA(ref.dc, sizeof metrics, &metrics) != 0) {
    int baseline = ref.textTop + static_cast<int>(metrics.otmTextMetrics.tmAscent);
    // The heavy weight grows the digits above the outlines' box.
    int highest = static_cast<int>(metrics.otmrcFontBox.top);
    const MAT2 identity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
    for (UINT c = '0'; c <= ':'; ++c) {
      GLYPHMETRICS glyph{};
      if (GetGlyphOutlineA(ref.dc, c, GGO_METRICS, &glyph, 0, nullptr, &identity) != GDI_ERROR) {
        highest = std::max(highest, static_cast<int>(glyph.gmptGlyphOrigin.y));
      }
    }
    ref.inkTop = std::max(0, baseline - highest - 2);
    ref.inkBottom = std::min(ref.height, baseline - static_cast<int>(metrics.otmrcFontBox.bottom) + 2);
  }
}

void FormatNow(char* text) {
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  long long hundredths = (now.QuadPart - ref.start.QuadPart) * 100 / ref.frequency.QuadPart;
  long long s = hundredths / 100;
  std::snprintf(text, 12, "%02lld:%02lld:%02lld.%02lld", s / 3600 % 100, s / 60 % 60, s % 60, hundredths % 100);
}

// The characters from the first changed one to the end, clipped to where
// their ink lies; drawn from two characters before it, whose ink the
// slant carries into that rectangle.
void DrawChange(const char* text) {
  int first = 0;
  while (first < 11 && text[first] == ref.shown[first]) {
    ++first;
  }
  if (first == 11) {
    return;
  }
  int from = std::max(0, first - 2);
  int cellLeft = first == 0 ? 0 : ref.ends[first - 1];
  RECT clip{std::max(0, ref.textLeft + cellLeft - ref.reachLeft), ref.inkTop,
            std::min(ref.width, ref.textLeft + ref.ends[10] + ref.reachRight), ref.inkBottom};
  int x = ref.textLeft + (from == 0 ? 0 : ref.ends[from - 1]);
  ExtTextOutA(ref.dc, x, ref.textTop, ETO_OPAQUE | ETO_CLIPPED, &clip, text + from, static_cast<UINT>(11 - from),
              nullptr);
  std::memcpy(ref.shown, text, sizeof ref.shown);
}

void Paint(HWND window) {
  PAINTSTRUCT paint;
  BeginPaint(window, &paint);
  RECT whole{0, 0, ref.width, ref.height};
  ExtTextOutA(ref.dc, ref.textLeft, ref.textTop, ETO_OPAQUE | ETO_CLIPPED, &whole, ref.shown, 11, nullptr);
  EndPaint(window, &paint);
}

LRESULT CALLBACK ReferenceProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_TIMER: {
      char text[12];
      FormatNow(text);
      DrawChange(text);
      return 0;
    }
    case WM_PAINT:
      Paint(window);
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

bool AddFontFile(const char* path) {
  FILE* file = std::fopen(path, "rb");
  if (file == nullptr) {
    return false;
  }
  std::vector<char> bytes;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) {
    bytes.insert(bytes.end(), buffer, buffer + n);
  }
  std::fclose(file);
  DWORD fonts = 0;
  return AddFontMemResourceEx(bytes.data(), static_cast<DWORD>(bytes.size()), nullptr, &fonts) != nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || !AddFontFile(argv[1])) {
    std::fprintf(stderr, "usage: least_drawing FONT.ttf WIDTH HEIGHT | full\n");
    return 2;
  }
  timeBeginPeriod(1);  // as the program does
  bool full = std::strcmp(argv[2], "full") == 0;
  ref.width = full ? GetSystemMetrics(SM_CXSCREEN) : std::atoi(argv[2]);
  ref.height = full ? GetSystemMetrics(SM_CYSCREEN) : (argc > 3 ? std::atoi(argv[3]) : 0);
  HINSTANCE instance = GetModuleHandleA(nullptr);
  WNDCLASSA wc{};
  wc.style = CS_OWNDC;
  wc.lpfnWndProc = ReferenceProc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.lpszClassName = "least_drawing";
  RegisterClassA(&wc);
  DWORD style = full ? WS_POPUP : WS_OVERLAPPEDWINDOW;
  RECT frame{0, 0, ref.width, ref.height};
  AdjustWindowRect(&frame, style, FALSE);
  HWND window = CreateWindowExA(0, "least_drawing", "least drawing", style, full ? 0 : 100, full ? 0 : 100,
                                frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr, instance,
                                nullptr);
  ref.dc = GetDC(window);
  SetBkColor(ref.dc, GetSysColor(COLOR_BTNFACE));
  SetTextColor(ref.dc, GetSysColor(COLOR_BTNTEXT));
  Fit();
  QueryPerformanceFrequency(&ref.frequency);
  QueryPerformanceCounter(&ref.start);
  FormatNow(ref.shown);
  ShowWindow(window, SW_SHOW);
  SetTimer(window, 1, 10, nullptr);
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    DispatchMessageA(&msg);
  }
  return 0;
}
