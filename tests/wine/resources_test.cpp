// The generated images as the platform loads them: the toolbar strip through
// the toolbar control, the program icon at each size, the link cursor.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "resources/resource.h"
#include "tests/support/driver.h"

namespace {

HINSTANCE Instance() { return GetModuleHandleA(nullptr); }

// The rows of a monochrome bitmap, top row first, one bool a pixel.
std::vector<std::vector<bool>> MonochromeRows(HBITMAP bitmap) {
  BITMAP bm = {};
  GetObjectA(bitmap, sizeof bm, &bm);
  struct {
    BITMAPINFOHEADER header;
    RGBQUAD colours[2];
  } info = {};
  info.header.biSize = sizeof info.header;
  info.header.biWidth = bm.bmWidth;
  info.header.biHeight = -bm.bmHeight;
  info.header.biPlanes = 1;
  info.header.biBitCount = 1;
  int stride = (bm.bmWidth + 31) / 32 * 4;
  std::vector<uint8_t> bits(stride * bm.bmHeight);
  HDC dc = GetDC(nullptr);
  GetDIBits(dc, bitmap, 0, bm.bmHeight, bits.data(), reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS);
  ReleaseDC(nullptr, dc);
  std::vector<std::vector<bool>> rows(bm.bmHeight, std::vector<bool>(bm.bmWidth));
  for (int y = 0; y < bm.bmHeight; ++y) {
    for (int x = 0; x < bm.bmWidth; ++x) {
      rows[y][x] = bits[y * stride + x / 8] & (0x80 >> (x % 8));
    }
  }
  return rows;
}

// Draws an icon over a background colour and reads back the pixels.
std::vector<COLORREF> DrawOver(HICON icon, int size, COLORREF background) {
  HDC dc = CreateCompatibleDC(nullptr);
  void* bits = nullptr;
  HBITMAP bitmap = driver::CreateTopDownBitmap(dc, size, size, &bits);
  HGDIOBJ old = SelectObject(dc, bitmap);
  HBRUSH brush = CreateSolidBrush(background);
  RECT all = {0, 0, size, size};
  FillRect(dc, &all, brush);
  DrawIconEx(dc, 0, 0, icon, size, size, 0, nullptr, DI_NORMAL);
  GdiFlush();
  std::vector<COLORREF> pixels;
  for (int i = 0; i < size * size; ++i) {
    uint32_t p = static_cast<const uint32_t*>(bits)[i];
    pixels.push_back(RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF));
  }
  SelectObject(dc, old);
  DeleteObject(brush);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return pixels;
}

TEST(ToolbarBitmap, GivesFiveImagesWhoseBackgroundIsTheButtonFace) {
  INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_BAR_CLASSES};
  InitCommonControlsEx(&controls);
  HWND parent = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 200, 50, nullptr, nullptr, Instance(), nullptr);
  ASSERT_NE(parent, nullptr);
  TBBUTTON button = {0, CMD_START_STOP, TBSTATE_ENABLED, BTNS_BUTTON};
  HWND toolbar = CreateToolbarEx(parent, WS_CHILD | TBSTYLE_FLAT, IDC_TOOLBAR, 5, Instance(), IDB_TOOLBAR,
                                 &button, 1, 0, 0, 16, 16, sizeof(TBBUTTON));
  ASSERT_NE(toolbar, nullptr);
  auto images = reinterpret_cast<HIMAGELIST>(SendMessageA(toolbar, TB_GETIMAGELIST, 0, 0));
  ASSERT_NE(images, nullptr);
  EXPECT_EQ(ImageList_GetImageCount(images), 5);
  int width = 0, height = 0;
  ImageList_GetIconSize(images, &width, &height);
  EXPECT_EQ(width, 16);
  EXPECT_EQ(height, 16);

  // The toolbar maps the strip's grey to the button colour and makes that
  // colour the image list's transparent part: the corners of every image are
  // transparent, their middles are not.
  IMAGEINFO image = {};
  ASSERT_TRUE(ImageList_GetImageInfo(images, 0, &image));
  ASSERT_NE(image.hbmMask, nullptr);
  auto mask = MonochromeRows(image.hbmMask);
  for (int i = 0; i < 5; ++i) {
    ASSERT_TRUE(ImageList_GetImageInfo(images, i, &image));
    int left = image.rcImage.left, top = image.rcImage.top;
    EXPECT_TRUE(mask[top][left]) << "image " << i;
    EXPECT_TRUE(mask[top + 15][left + 15]) << "image " << i;
    EXPECT_FALSE(mask[top + 8][left + 7]) << "image " << i;
  }
  DestroyWindow(parent);
}

TEST(ToolbarBitmap, IsAPaletteStripThatFollowsTheSystemColoursAtEachSize) {
  const struct {
    int id;
    int size;
  } strips[] = {{IDB_TOOLBAR, 16}, {IDB_TOOLBAR_24, 24}, {IDB_TOOLBAR_32, 32}};
  for (const auto& strip : strips) {
    SCOPED_TRACE(strip.size);
    HBITMAP plain = static_cast<HBITMAP>(
        LoadImageA(Instance(), MAKEINTRESOURCEA(strip.id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    ASSERT_NE(plain, nullptr);
    DIBSECTION section = {};
    ASSERT_EQ(GetObjectA(plain, sizeof section, &section), static_cast<int>(sizeof section));
    EXPECT_EQ(section.dsBmih.biWidth, 5 * strip.size);
    EXPECT_EQ(section.dsBmih.biHeight, strip.size);
    EXPECT_LE(section.dsBmih.biBitCount, 8) << "only colour tables are mapped to the system colours";
    DeleteObject(plain);

    HBITMAP mapped = CreateMappedBitmap(Instance(), strip.id, 0, nullptr, 0);
    ASSERT_NE(mapped, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, mapped);
    EXPECT_EQ(GetPixel(dc, 0, 0), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(GetPixel(dc, 5 * strip.size - 1, strip.size - 1), GetSysColor(COLOR_BTNFACE));
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(mapped);
  }
}

// Windows scales the bitmaps of a program that does not declare itself
// DPI-aware: the manifest declares per-monitor awareness, version 2 first,
// and the system runs this process (which carries the program's resources)
// by it.
TEST(Manifest, DeclaresPerMonitorAwarenessWithItsFallbacks) {
  using Context = HANDLE;  // DPI_AWARENESS_CONTEXT, newer than the headers' target
  HMODULE user32 = GetModuleHandleA("user32.dll");
  auto threadContext = reinterpret_cast<Context(WINAPI*)()>(GetProcAddress(user32, "GetThreadDpiAwarenessContext"));
  auto awareness = reinterpret_cast<int(WINAPI*)(Context)>(GetProcAddress(user32, "GetAwarenessFromDpiAwarenessContext"));
  ASSERT_NE(threadContext, nullptr);
  ASSERT_NE(awareness, nullptr);
  EXPECT_EQ(awareness(threadContext()), 2) << "the process runs per-monitor aware (DPI_AWARENESS_PER_MONITOR_AWARE)";

  HRSRC found = FindResourceA(Instance(), MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24));  // RT_MANIFEST
  ASSERT_NE(found, nullptr);
  const char* bytes = static_cast<const char*>(LockResource(LoadResource(Instance(), found)));
  std::string manifest(bytes, SizeofResource(Instance(), found));
  EXPECT_NE(manifest.find(">PerMonitorV2, PerMonitor</dpiAwareness>"), std::string::npos);
  EXPECT_NE(manifest.find(">true/pm</dpiAware>"), std::string::npos);
}

TEST(ProgramIcon, HasItsOwnImageAtEachSize) {
  HRSRC group = FindResourceA(Instance(), MAKEINTRESOURCEA(IDI_TOLVA), MAKEINTRESOURCEA(14));  // RT_GROUP_ICON
  ASSERT_NE(group, nullptr);
  auto directory = static_cast<BYTE*>(LockResource(LoadResource(Instance(), group)));
  for (int size : {16, 20, 24, 32, 40, 48, 64}) {
    int id = LookupIconIdFromDirectoryEx(directory, TRUE, size, size, LR_DEFAULTCOLOR);
    HRSRC image = FindResourceA(Instance(), MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(3));  // RT_ICON
    ASSERT_NE(image, nullptr) << size;
    auto header = static_cast<const BITMAPINFOHEADER*>(LockResource(LoadResource(Instance(), image)));
    EXPECT_EQ(header->biWidth, size);
    EXPECT_EQ(header->biHeight, 2 * size) << "colour bits and an AND mask";
  }
}

TEST(ProgramIcon, IsTransparentAroundTheStopwatchOnly) {
  for (int size : {16, 20, 24, 32, 40, 48, 64}) {
    HICON icon =
        static_cast<HICON>(LoadImageA(Instance(), MAKEINTRESOURCEA(IDI_TOLVA), IMAGE_ICON, size, size, 0));
    ASSERT_NE(icon, nullptr) << size;
    auto onWhite = DrawOver(icon, size, RGB(255, 255, 255));
    auto onBlack = DrawOver(icon, size, RGB(0, 0, 0));
    EXPECT_EQ(onWhite[0], RGB(255, 255, 255)) << size;
    EXPECT_EQ(onBlack[0], RGB(0, 0, 0)) << size;
    int middle = size / 2 * size + size / 2;
    EXPECT_EQ(onWhite[middle], onBlack[middle]) << size;
    int bottom = (size - 2) * size + size / 2;  // the rim at the bottom of the dial
    EXPECT_EQ(onWhite[bottom], onBlack[bottom]) << size;
    DestroyIcon(icon);
  }
}

TEST(LinkCursor, HotSpotIsTheFingertip) {
  HCURSOR cursor = LoadCursorA(Instance(), MAKEINTRESOURCEA(IDC_HAND_LINK));
  ASSERT_NE(cursor, nullptr);
  ICONINFO info = {};
  ASSERT_TRUE(GetIconInfo(cursor, &info));
  EXPECT_FALSE(info.fIcon);
  // A monochrome cursor: the AND mask above the XOR bits in one bitmap.
  ASSERT_EQ(info.hbmColor, nullptr);
  auto rows = MonochromeRows(info.hbmMask);
  ASSERT_EQ(rows.size(), 64u);
  int topmost = -1;
  for (int y = 0; y < 32 && topmost < 0; ++y) {
    for (int x = 0; x < 32; ++x) {
      if (!rows[y][x]) {
        topmost = y;
      }
    }
  }
  EXPECT_EQ(static_cast<int>(info.yHotspot), topmost) << "the hot spot is on the highest point of the hand";
  EXPECT_FALSE(rows[info.yHotspot][info.xHotspot]) << "and on the hand, not beside it";
  DeleteObject(info.hbmMask);
}

}  // namespace
