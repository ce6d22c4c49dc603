// Two dialogs at 96, 144 and 192 DPI: the About box's title stays larger
// than its body text, and the refresh rate's dialog is wide enough for its
// caption.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "tests/support/driver.h"
#include "tests/support/prefix_dpi.h"
#include "tests/support/program_test.h"

namespace {

struct DialogScaling : driver::ProgramTest {
  HWND OpenDialog(int command) {
    driver::Command(tolva.main, command);
    return driver::FindWindowOf("#32770", tolva.process.dwProcessId, 5000);
  }
};

// How many rows of `control`'s picture hold ink: a pixel other than the
// commonest colour, its background.
int InkRows(const driver::Picture& screen, HWND control) {
  driver::Picture picture = driver::Crop(screen, driver::Rect(control));
  const uint32_t background = driver::CommonestColour(picture);
  int top = -1;
  int bottom = -1;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      if (picture.At(x, y) != background) {
        top = top < 0 ? y : top;
        bottom = y;
        break;
      }
    }
  }
  return top < 0 ? 0 : bottom - top + 1;
}

// The width the caption's text takes at `dpi`, measured here with the
// caption font of this program's own 96 DPI made for `dpi`.
int CaptionTextWidth(const char* text, int dpi) {
  NONCLIENTMETRICSA metrics{};
  metrics.cbSize = sizeof metrics;
  SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  metrics.lfCaptionFont.lfHeight = MulDiv(metrics.lfCaptionFont.lfHeight, dpi, 96);
  HFONT font = CreateFontIndirectA(&metrics.lfCaptionFont);
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  SIZE size{};
  GetTextExtentPoint32A(dc, text, lstrlenA(text), &size);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  DeleteObject(font);
  return size.cx;
}

}  // namespace

TEST_F(DialogScaling, TheAboutTitleAndTheRefreshCaptionFitAtEveryDpi) {
  driver::ScreenLock screen;
  for (int dpi : {96, 144, 192}) {
    SCOPED_TRACE(testing::Message() << dpi << " DPI");
    driver::PrefixDpi prefix(static_cast<DWORD>(dpi));
    ASSERT_TRUE(prefix.ok());
    StartWith("[WindowPos]\r\nXNormal=0\r\nYNormal=700\r\n");

    HWND about = OpenDialog(CMD_ABOUT);
    ASSERT_NE(about, nullptr);
    driver::Settle(about);
    Sleep(300);  // the box paints
    driver::Picture picture = driver::CaptureScreen();
    driver::SavePicture(picture, driver::Join(dir, "about-" + std::to_string(dpi) + ".bmp"));  // to look at
    int title = InkRows(picture, GetDlgItem(about, IDC_ABOUT_TITLE));
    int body = InkRows(picture, GetDlgItem(about, IDC_ABOUT_CONTACT));
    EXPECT_GT(body, 0);
    EXPECT_GT(title, body) << "title " << title << " rows, body text " << body;
    driver::PressDialogButton(about, IDCANCEL);
    EXPECT_TRUE(driver::WaitFor([&] { return !IsWindow(about); }));

    HWND refresh = OpenDialog(CMD_REFRESH_RATE);
    ASSERT_NE(refresh, nullptr);
    const std::string caption = driver::Title(refresh);
    EXPECT_EQ(caption, "Tolva Stopwatch - Refresh rate");
    RECT box = driver::Rect(refresh);
    driver::Settle(refresh);
    driver::Screenshot(driver::Join(dir, "refresh-" + std::to_string(dpi) + ".bmp"));
    int room = box.right - box.left - MulDiv(GetSystemMetrics(SM_CXSIZE) + 2 * GetSystemMetrics(SM_CXFIXEDFRAME), dpi, 96);
    EXPECT_GE(room, CaptionTextWidth(caption.c_str(), dpi));
    // The controls keep their places in the widened box.
    RECT client = driver::ClientRect(refresh);
    RECT ok = driver::Rect(GetDlgItem(refresh, IDOK));
    POINT origin{0, 0};
    ClientToScreen(refresh, &origin);
    EXPECT_GE(ok.left - origin.x, client.right / 4);
    EXPECT_LE(ok.right - origin.x, client.right * 3 / 4);
    driver::PressDialogButton(refresh, IDCANCEL);
    EXPECT_TRUE(driver::WaitFor([&] { return !IsWindow(refresh); }));
    ASSERT_TRUE(driver::Close(&tolva));
  }
}
