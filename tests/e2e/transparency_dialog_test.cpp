// The transparency dialog of the real program: the slider under the keyboard,
// OK and Cancel, and the digits-only choice over a window of known colour.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>

#include "tests/support/driver.h"

namespace {

constexpr int kNotLayered = -1;
constexpr int kPerPixel = -2;  // layered, drawn from a picture of its own

constexpr unsigned kGreen = 0x00C800u;
const RECT kBackground{760, 640, 1260, 1000};

struct Transparency : ::testing::Test {
  driver::InputLock input;
  driver::Tolva tolva;
  driver::Backdrop backdrop;

  void SetUp() override {
    // The background first: the program's window then opens above it.
    ASSERT_TRUE(driver::ShowBackdrop(&backdrop, kBackground, RGB(0, 0xC8, 0)));
    // The pointer waits away from the window: resting where a digit appears
    // would count as pointing at it.
    driver::MoveMouse(kBackground.left + 10, kBackground.bottom - 10);
    std::string dir = driver::FreshDirectory(::testing::UnitTest::GetInstance()->current_test_info()->name());
    ASSERT_TRUE(driver::WriteText(driver::Join(dir, "tolvatimer.ini"),
                                  "[WindowPos]\r\nXNormal=800\r\nYNormal=700\r\nWNormal=400\r\nHNormal=160\r\n"));
    ASSERT_TRUE(driver::Start(&tolva, dir));
  }
  void TearDown() override {
    driver::Kill(&tolva);
    driver::CloseBackdrop(&backdrop);
  }

  HWND OpenDialog() {
    driver::Command(tolva.main, CMD_TRANSPARENCY);
    HWND dialog = driver::FindWindowOf("#32770", tolva.process.dwProcessId, 5000);
    if (dialog != nullptr) {
      SetForegroundWindow(dialog);
      driver::Settle(dialog);
    }
    return dialog;
  }
  // A key press or release posted to the slider: it goes through the
  // program's message loop as typed keys do, but no other window that takes
  // the keyboard focus in the meantime can catch it.
  static void PostKey(HWND dialog, WORD vk, bool down) {
    PostMessageA(GetDlgItem(dialog, IDC_TR_SLIDER), down ? WM_KEYDOWN : WM_KEYUP, vk, down ? 1 : 0xC0000001);
  }
  static int Position(HWND dialog) {
    return static_cast<int>(SendMessageA(GetDlgItem(dialog, IDC_TR_SLIDER), TBM_GETPOS, 0, 0));
  }
  static std::string Value(HWND dialog) { return driver::Title(GetDlgItem(dialog, IDC_TR_VALUE)); }
  int Opacity() const {
    if ((GetWindowLongPtrA(tolva.main, GWL_EXSTYLE) & WS_EX_LAYERED) == 0) {
      return kNotLayered;
    }
    BYTE alpha = 0;
    DWORD flags = 0;
    COLORREF key = 0;
    if (!GetLayeredWindowAttributes(tolva.main, &key, &alpha, &flags)) {
      return kPerPixel;
    }
    return (flags & LWA_ALPHA) != 0 ? alpha : 255;
  }
  bool OpacityBecomes(int opacity) {
    return driver::WaitFor([&] { return Opacity() == opacity; }, 3000);
  }
  // Where digits may show: the digits window, or the client area while the
  // program has none.
  RECT DigitsArea() const {
    HWND digitsWindow = FindWindowExA(tolva.main, nullptr, "qolt_ib", nullptr);
    if (digitsWindow != nullptr) {
      return driver::Rect(digitsWindow);
    }
    RECT client = driver::ClientRect(tolva.main);
    MapWindowPoints(tolva.main, nullptr, reinterpret_cast<POINT*>(&client), 2);
    return client;
  }
  // Pixels of the main window's caption that are not the background.
  int CaptionPixels() const {
    driver::Picture picture = driver::CaptureScreen();
    RECT main = driver::Rect(tolva.main);
    int count = 0;
    for (int y = main.top; y < main.top + 16; ++y) {
      for (int x = main.left; x < main.right; ++x) {
        count += picture.At(x, y) != kGreen ? 1 : 0;
      }
    }
    return count;
  }
};

}  // namespace

TEST_F(Transparency, TheDialogShowsTheSettledRangeAndOpensOnce) {
  HWND dialog = OpenDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(driver::Title(dialog), "Tolva Stopwatch - Transparency");
  EXPECT_EQ(GetWindow(dialog, GW_OWNER), tolva.main);
  HWND slider = GetDlgItem(dialog, IDC_TR_SLIDER);
  EXPECT_EQ(SendMessageA(slider, TBM_GETRANGEMIN, 0, 0), 0);
  EXPECT_EQ(SendMessageA(slider, TBM_GETRANGEMAX, 0, 0), 100);
  EXPECT_EQ(SendMessageA(slider, TBM_GETSELEND, 0, 0), 90);
  EXPECT_EQ(SendMessageA(slider, TBM_GETNUMTICS, 0, 0), 21) << "a tick every 5";
  EXPECT_EQ(Position(dialog), 0);
  EXPECT_EQ(Value(dialog), "0%");
  EXPECT_EQ(SendMessageA(GetDlgItem(dialog, IDC_TR_DIGITS_ONLY), BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_EQ(Opacity(), kNotLayered);

  // The command again only brings the same dialog to the top.
  driver::Command(tolva.main, CMD_TRANSPARENCY);
  driver::Settle(tolva.main);
  EXPECT_TRUE(IsWindow(dialog));
  EXPECT_EQ(driver::FindWindowOf("#32770", tolva.process.dwProcessId, 0), dialog);
}

TEST_F(Transparency, TheSliderAppliesWhileItMovesAndSettlesAtNinety) {
  HWND dialog = OpenDialog();
  ASSERT_NE(dialog, nullptr);
  struct Case {
    WORD key;
    int whileDown;  // opacity while the key is held
    int afterUp;
    const char* value;
  } cases[] = {
      {VK_END, 0, 25, "90%"},          // 100 % while held, back to 90 % on release
      {VK_RIGHT, 22, 25, "90%"},       // 91 %, then 90 %
      {VK_LEFT, 28, 28, "89%"},        // within the range: stays
      {VK_HOME, kNotLayered, kNotLayered, "0%"},  // opaque again
  };
  for (const Case& c : cases) {
    PostKey(dialog, c.key, true);
    EXPECT_TRUE(OpacityBecomes(c.whileDown)) << c.key << ": " << Opacity();
    PostKey(dialog, c.key, false);
    EXPECT_TRUE(OpacityBecomes(c.afterUp)) << c.key << ": " << Opacity();
    EXPECT_TRUE(driver::WaitFor([&] { return Value(dialog) == c.value; })) << c.key << ": " << Value(dialog);
    EXPECT_EQ(Position(dialog), std::stoi(c.value)) << c.key;
  }
}

TEST_F(Transparency, CancelRestoresTheValueOfTheLastOk) {
  HWND dialog = OpenDialog();
  ASSERT_NE(dialog, nullptr);
  PostKey(dialog, VK_END, true);
  PostKey(dialog, VK_END, false);
  ASSERT_TRUE(OpacityBecomes(25));
  driver::PressDialogButton(dialog, IDCANCEL);
  ASSERT_TRUE(driver::WaitFor([&] { return !IsWindow(dialog); }));
  EXPECT_TRUE(OpacityBecomes(kNotLayered)) << "0 % the first time";

  dialog = OpenDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(Position(dialog), 0);
  PostKey(dialog, VK_END, true);
  PostKey(dialog, VK_END, false);
  ASSERT_TRUE(OpacityBecomes(25));
  PostKey(dialog, VK_RETURN, true);  // the default button, through the program's dialog loop
  ASSERT_TRUE(driver::WaitFor([&] { return !IsWindow(dialog); }));
  EXPECT_EQ(Opacity(), 25);

  dialog = OpenDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(Position(dialog), 90);
  EXPECT_EQ(Value(dialog), "90%");
  PostKey(dialog, VK_HOME, true);
  PostKey(dialog, VK_HOME, false);
  ASSERT_TRUE(OpacityBecomes(kNotLayered));
  PostKey(dialog, VK_ESCAPE, true);  // Cancel
  ASSERT_TRUE(driver::WaitFor([&] { return !IsWindow(dialog); }));
  EXPECT_TRUE(OpacityBecomes(25)) << "back to the 90 % of the OK";
}

TEST_F(Transparency, ShowDigitsOnlyLeavesNothingButTheDigitsAndCancelKeepsIt) {
  EXPECT_GT(CaptionPixels(), 1000) << "the normal window covers the background";
  HWND dialog = OpenDialog();
  ASSERT_NE(dialog, nullptr);
  SendMessageA(GetDlgItem(dialog, IDC_TR_DIGITS_ONLY), BM_CLICK, 0, 0);
  ASSERT_TRUE(OpacityBecomes(kPerPixel));
  driver::Settle(tolva.main);
  Sleep(200);

  // Everything of the window that is not the digits' area lets the
  // background through.
  driver::Picture picture = driver::CaptureScreen();
  RECT main = driver::Rect(tolva.main);
  RECT digits = DigitsArea();
  COLORREF face = GetSysColor(COLOR_BTNFACE);
  const unsigned windowColour = (GetRValue(face) << 16) | (GetGValue(face) << 8) | GetBValue(face);
  int around = 0;
  int painted = 0;
  for (int y = main.top; y < main.bottom; ++y) {
    for (int x = main.left; x < main.right; ++x) {
      POINT p{x, y};
      around += !PtInRect(&digits, p) && picture.At(x, y) != kGreen ? 1 : 0;
      painted += picture.At(x, y) == windowColour ? 1 : 0;
    }
  }
  EXPECT_EQ(around, 0) << "frame and toolbar";
  EXPECT_EQ(painted, 0) << "the window's background";
  if (around != 0 || painted != 0) {
    driver::SavePicture(picture, driver::Join(tolva.directory, "digits-only.bmp"));
  }

  driver::PressDialogButton(dialog, IDCANCEL);
  ASSERT_TRUE(driver::WaitFor([&] { return !IsWindow(dialog); }));
  EXPECT_EQ(Opacity(), kPerPixel) << "Cancel does not undo the choice";

  dialog = OpenDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(SendMessageA(GetDlgItem(dialog, IDC_TR_DIGITS_ONLY), BM_GETCHECK, 0, 0), BST_CHECKED);
  SendMessageA(GetDlgItem(dialog, IDC_TR_DIGITS_ONLY), BM_CLICK, 0, 0);
  ASSERT_TRUE(OpacityBecomes(kNotLayered));
  EXPECT_TRUE(driver::WaitFor([&] { return CaptionPixels() > 1000; })) << "the whole window is back";
}

TEST_F(Transparency, PointingAtTheDigitsShowsTheWholeWindowUntilThePointerLeaves) {
  HWND dialog = OpenDialog();
  ASSERT_NE(dialog, nullptr);
  SendMessageA(GetDlgItem(dialog, IDC_TR_DIGITS_ONLY), BM_CLICK, 0, 0);
  driver::PressDialogButton(dialog, IDOK);
  ASSERT_TRUE(driver::WaitFor([&] { return !IsWindow(dialog); }));
  ASSERT_TRUE(driver::WaitFor([&] { return CaptionPixels() == 0; }));

  // A point well inside a stroke of the digits.
  HWND digitsWindow = FindWindowExA(tolva.main, nullptr, "qolt_ib", nullptr);
  POINT ink{-1, -1};
  if (digitsWindow != nullptr) {
    driver::Picture picture = driver::CaptureScreen();
    RECT digits = driver::Rect(digitsWindow);
    for (int y = digits.top + 3; y < digits.bottom - 3 && ink.x < 0; ++y) {
      for (int x = digits.left + 3; x < digits.right - 3 && ink.x < 0; ++x) {
        bool solid = true;
        for (int d = -2; d <= 2; ++d) {
          solid = solid && picture.At(x + d, y) != kGreen && picture.At(x, y + d) != kGreen;
        }
        if (solid) {
          ink = {x, y};
        }
      }
    }
  }
  ASSERT_GE(ink.x, 0) << "no digits on the screen to point at";
  driver::MoveMouse(ink.x - 1, ink.y);
  Sleep(30);
  driver::MoveMouse(ink.x, ink.y);
  EXPECT_TRUE(driver::WaitFor([&] { return CaptionPixels() > 1000; })) << "the whole window while pointed at";
  driver::MoveMouse(kBackground.left + 10, kBackground.bottom - 10);
  EXPECT_TRUE(driver::WaitFor([&] { return CaptionPixels() == 0; }, 3000)) << "the digits alone a second later";
}
