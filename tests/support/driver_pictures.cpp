// Pictures: the screen or a window's client area read into memory, saved
// as BMP files, and one-colour backdrops to take them over.
#include "tests/support/driver_pictures.h"

#include <algorithm>
#include <map>

#include "tests/support/driver_program.h"

namespace driver {

HBITMAP CreateTopDownBitmap(HDC dc, int width, int height, void** bits) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top row first
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  return CreateDIBSection(dc, &info, DIB_RGB_COLORS, bits, nullptr, 0);
}

namespace {

// The screen's pixels in `area` (screen coordinates).
Picture CaptureArea(const RECT& area) {
  Picture picture;
  picture.width = area.right - area.left;
  picture.height = area.bottom - area.top;
  if (picture.width <= 0 || picture.height <= 0) {
    return picture;
  }
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  void* bits = nullptr;
  HBITMAP bitmap = CreateTopDownBitmap(screen, picture.width, picture.height, &bits);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, picture.width, picture.height, screen, area.left, area.top, SRCCOPY);
  SelectObject(memory, old);
  GdiFlush();
  const uint32_t* p = static_cast<const uint32_t*>(bits);
  picture.rgb.assign(p, p + static_cast<size_t>(picture.width) * picture.height);
  for (uint32_t& pixel : picture.rgb) {
    pixel &= 0x00FFFFFFu;
  }
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return picture;
}

}  // namespace

Picture Crop(const Picture& picture, const RECT& area) {
  const int left = std::max<int>(area.left, 0);
  const int top = std::max<int>(area.top, 0);
  const int right = std::min<int>(area.right, picture.width);
  const int bottom = std::min<int>(area.bottom, picture.height);
  Picture part;
  part.width = std::max(right - left, 0);
  part.height = std::max(bottom - top, 0);
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      part.rgb.push_back(picture.At(x, y));
    }
  }
  return part;
}

uint32_t CommonestColour(const Picture& picture) {
  std::map<uint32_t, int> counts;
  for (uint32_t pixel : picture.rgb) {
    ++counts[pixel];
  }
  uint32_t commonest = 0;
  int most = 0;
  for (const auto& [colour, count] : counts) {
    if (count > most) {
      commonest = colour;
      most = count;
    }
  }
  return commonest;
}

Picture CaptureScreen() {
  return CaptureArea({0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)});
}

bool SavePicture(const Picture& picture, const std::string& path) {
  DWORD stride = ((picture.width * 3 + 3) / 4) * 4;
  BITMAPINFOHEADER header{};
  header.biSize = sizeof header;
  header.biWidth = picture.width;
  header.biHeight = picture.height;  // bottom-up
  header.biPlanes = 1;
  header.biBitCount = 24;
  BITMAPFILEHEADER file{};
  file.bfType = 0x4D42;
  file.bfOffBits = sizeof file + sizeof header;
  file.bfSize = file.bfOffBits + stride * picture.height;
  std::string out(reinterpret_cast<const char*>(&file), sizeof file);
  out.append(reinterpret_cast<const char*>(&header), sizeof header);
  std::string row(stride, '\0');
  for (int y = picture.height - 1; y >= 0; --y) {
    for (int x = 0; x < picture.width; ++x) {
      uint32_t pixel = picture.At(x, y);
      row[x * 3] = static_cast<char>(pixel & 0xFF);
      row[x * 3 + 1] = static_cast<char>((pixel >> 8) & 0xFF);
      row[x * 3 + 2] = static_cast<char>((pixel >> 16) & 0xFF);
    }
    out += row;
  }
  return WriteText(path, out);
}

bool Screenshot(const std::string& path) {
  return SavePicture(CaptureScreen(), path);
}

namespace {

struct BackdropStart {
  RECT rect;
  COLORREF colour;
  bool topmost;
  HANDLE ready;
  HWND window;
};

DWORD WINAPI BackdropThread(void* param) {
  auto* start = static_cast<BackdropStart*>(param);
  HINSTANCE instance = GetModuleHandleA(nullptr);
  char className[64];
  wsprintfA(className, "tolva_backdrop_%06lX", static_cast<unsigned long>(start->colour));
  WNDCLASSA wc{};
  wc.lpfnWndProc = DefWindowProcA;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.hbrBackground = CreateSolidBrush(start->colour);
  wc.lpszClassName = className;
  RegisterClassA(&wc);
  const RECT& r = start->rect;
  start->window = CreateWindowExA(start->topmost ? WS_EX_TOPMOST : 0, className, "", WS_POPUP | WS_VISIBLE, r.left,
                                  r.top, r.right - r.left, r.bottom - r.top, nullptr, nullptr, instance, nullptr);
  if (start->window != nullptr) {
    UpdateWindow(start->window);
  }
  SetEvent(start->ready);
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    DispatchMessageA(&msg);
  }
  if (start->window != nullptr) {
    DestroyWindow(start->window);
  }
  UnregisterClassA(className, instance);
  DeleteObject(wc.hbrBackground);
  delete start;
  return 0;
}

}  // namespace

bool ShowBackdrop(Backdrop* backdrop, const RECT& rect, COLORREF colour, bool topmost) {
  auto* start = new BackdropStart{rect, colour, topmost, CreateEventA(nullptr, TRUE, FALSE, nullptr), nullptr};
  HANDLE ready = start->ready;
  backdrop->thread = CreateThread(nullptr, 0, BackdropThread, start, 0, &backdrop->threadId);
  if (backdrop->thread == nullptr) {
    CloseHandle(ready);
    delete start;
    return false;
  }
  WaitForSingleObject(ready, 10000);
  CloseHandle(ready);
  backdrop->window = start->window;  // written before the event was set
  return backdrop->window != nullptr;
}

void CloseBackdrop(Backdrop* backdrop) {
  if (backdrop->thread == nullptr) {
    return;
  }
  // The window is destroyed by its own thread once the loop ends.
  PostThreadMessageA(backdrop->threadId, WM_QUIT, 0, 0);
  WaitForSingleObject(backdrop->thread, 10000);
  CloseHandle(backdrop->thread);
  *backdrop = Backdrop{};
}

namespace {

// No visible top-level window above the window's own overlaps its client
// area (a layered one included, which WindowFromPoint looks through where
// it is transparent), and the client area is what the screen shows there.
bool Uncovered(HWND window, const RECT& client, POINT origin) {
  RECT area{origin.x, origin.y, origin.x + client.right, origin.y + client.bottom};
  HWND top = GetAncestor(window, GA_ROOT);
  for (HWND above = GetWindow(top, GW_HWNDPREV); above != nullptr; above = GetWindow(above, GW_HWNDPREV)) {
    RECT r;
    RECT overlap;
    if (IsWindowVisible(above) && GetWindowRect(above, &r) && IntersectRect(&overlap, &r, &area)) {
      return false;
    }
  }
  for (int i = 0; i <= 4; ++i) {
    for (int j = 0; j <= 4; ++j) {
      POINT p{origin.x + (client.right - 1) * i / 4, origin.y + (client.bottom - 1) * j / 4};
      if (WindowFromPoint(p) != window) {
        return false;
      }
    }
  }
  return true;
}

}  // namespace

Picture CaptureClient(HWND window) {
  RECT client = ClientRect(window);
  POINT origin{0, 0};
  ClientToScreen(window, &origin);
  WaitFor([&] { return Uncovered(window, client, origin); }, 20000);
  return CaptureArea({origin.x, origin.y, origin.x + client.right, origin.y + client.bottom});
}

}  // namespace driver
