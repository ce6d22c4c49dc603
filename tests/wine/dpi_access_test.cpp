// The main window at another DPI, and what accessibility tools read of it,
// on a real main window in this process.
#include <windows.h>
#include <commctrl.h>
#include <oleacc.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app.h"
#include "app/main_window.h"
#include "app/window_modes.h"
#include "base/handles.h"
#include "base/settings.h"
#include "display/display.h"
#include "engine/engine.h"
#include "resources/resource.h"
#include "results/results.h"
#include "tests/support/driver.h"
#include "tests/wine/fresh_settings.h"

namespace {

struct NameChange {
  HWND window;
  LONG child;
  DWORD at;  // the event's own time (GetTickCount, in steps of up to 16 ms under Wine)
};

std::vector<NameChange> nameChanges;  // filled by the hook while messages are pumped

void CALLBACK OnNameChange(HWINEVENTHOOK, DWORD, HWND window, LONG object, LONG child, DWORD, DWORD time) {
  if (object == OBJID_CLIENT) {
    nameChanges.push_back({window, child, time});
  }
}

int ChangesOf(HWND window) {
  int n = 0;
  for (const NameChange& c : nameChanges) {
    n += c.window == window ? 1 : 0;
  }
  return n;
}

void PumpFor(DWORD ms) {
  driver::PumpUntil([] { return false; }, ms);
}

// The name an accessibility tool reads: the client object that oleacc makes
// for a window that does not make its own. Loaded at run time, as only this
// test needs oleacc.
std::string AccessibleName(HWND window) {
  using AccessibleObjectFromWindowFunction = HRESULT(WINAPI*)(HWND, DWORD, REFIID, void**);
  static HMODULE oleacc = LoadLibraryA("oleacc.dll");
  static auto fromWindow = reinterpret_cast<AccessibleObjectFromWindowFunction>(
      oleacc != nullptr ? GetProcAddress(oleacc, "AccessibleObjectFromWindow") : nullptr);
  if (fromWindow == nullptr) {
    return "(no oleacc)";
  }
  IAccessible* accessible = nullptr;
  if (FAILED(fromWindow(window, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                        reinterpret_cast<void**>(&accessible)))) {
    return "(no object)";
  }
  VARIANT self;
  VariantInit(&self);
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  BSTR name = nullptr;
  std::string text = "(no name)";
  if (accessible->get_accName(self, &name) == S_OK && name != nullptr) {
    char narrow[64] = "";
    WideCharToMultiByte(CP_ACP, 0, name, -1, narrow, sizeof narrow, nullptr, nullptr);
    text = narrow;
    SysFreeString(name);
  }
  accessible->Release();
  return text;
}

std::string ButtonText(int command) {
  char text[32] = "";
  SendMessageA(app.toolbar, TB_GETBUTTONTEXTA, static_cast<WPARAM>(command), reinterpret_cast<LPARAM>(text));
  return text;
}

class DpiAndAccess : public ::testing::Test {
 protected:
  void SetUp() override {
    SetProgramInstance(GetModuleHandleA(nullptr));
    UseFreshSettingsFile("tolva-dpi");
    CoInitialize(nullptr);
    ASSERT_TRUE(CreateMainWindow());
    EngineReset(ResetSource::Internal);
    SetCompactMode(0, true);
    SetWindowPos(MainWindowHandle(), nullptr, 200, 200, 620, 160, SWP_NOZORDER | SWP_SHOWWINDOW);
    PumpFor(100);
    nameChanges.clear();
    hook = SetWinEventHook(EVENT_OBJECT_NAMECHANGE, EVENT_OBJECT_NAMECHANGE, nullptr, OnNameChange,
                           GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
    ASSERT_NE(hook, nullptr);
  }
  void TearDown() override {
    UnhookWinEvent(hook);
    EngineReset(ResetSource::Internal);
    DestroyWindow(MainWindowHandle());
    SetMainWindowHandle(nullptr);
    app.toolbar = nullptr;
    DeleteFileA(SettingsPath);
    CoUninitialize();
  }
  HWINEVENTHOOK hook = nullptr;
};

int ImageSize(HWND toolbar) {
  int cx = 0;
  int cy = 0;
  ImageList_GetIconSize(reinterpret_cast<HIMAGELIST>(SendMessageA(toolbar, TB_GETIMAGELIST, 0, 0)), &cx, &cy);
  return cy;
}

int ButtonHeight(HWND toolbar) {
  return HIWORD(static_cast<DWORD>(SendMessageA(toolbar, TB_GETBUTTONSIZE, 0, 0)));
}

}  // namespace

TEST_F(DpiAndAccess, AMoveToA144DpiMonitorTakesTheSuggestedRectangleAndRescales) {
  HWND w = MainWindowHandle();
  EXPECT_EQ(ImageSize(app.toolbar), 16);
  int height96 = ButtonHeight(app.toolbar);
  RECT digits96 = driver::Rect(digitsWindow);

  RECT suggested{150, 120, 150 + 930, 120 + 240};
  SendMessageA(w, WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
  PumpFor(100);

  RECT r = driver::Rect(w);
  EXPECT_EQ(r.left, 150);
  EXPECT_EQ(r.top, 120);
  EXPECT_EQ(r.right - r.left, 930);
  EXPECT_EQ(r.bottom - r.top, 240);
  ASSERT_NE(app.toolbar, nullptr);
  EXPECT_TRUE(IsWindowVisible(app.toolbar));
  EXPECT_EQ(ImageSize(app.toolbar), 24);
  EXPECT_GE(ButtonHeight(app.toolbar) * 10, height96 * 14) << ButtonHeight(app.toolbar) << " against " << height96;
  EXPECT_EQ(ButtonText(CMD_START_STOP), "Start") << "the new toolbar shows the engine's state";
  LOGFONTA system{};
  SystemParametersInfoA(SPI_GETICONTITLELOGFONT, sizeof system, &system, 0);
  LOGFONTA font{};
  GetObjectA(reinterpret_cast<HFONT>(SendMessageA(app.toolbar, WM_GETFONT, 0, 0)), sizeof font, &font);
  EXPECT_NEAR(font.lfHeight, MulDiv(system.lfHeight, 144, 96), 1) << "the text is made for 144 DPI";

  // The digits have the 8-pixel margins of 144 DPI and the room that is left.
  RECT client = driver::ClientRect(w);
  RECT digits = driver::Rect(digitsWindow);
  POINT corner{digits.left, digits.top};
  ScreenToClient(w, &corner);
  EXPECT_EQ(corner.x, 8);
  EXPECT_EQ(corner.y, 8);
  EXPECT_EQ(digits.right - digits.left, client.right - 16);
  EXPECT_GT(digits.right - digits.left, digits96.right - digits96.left);
  EXPECT_EQ(drawingWidth, client.right - 16 - 2);
  // The toolbar sits 8 pixels above the bottom, centred.
  RECT bar = driver::Rect(app.toolbar);
  POINT barCorner{bar.left, bar.bottom};
  ScreenToClient(w, &barCorner);
  EXPECT_EQ(barCorner.y, client.bottom - 8);

  // The compact mode's remembered size followed the DPI.
  ToggleCompactMode();
  RECT compact = driver::Rect(w);
  EXPECT_EQ(compact.right - compact.left, 234);  // 156 x 28 at 96 DPI
  EXPECT_EQ(compact.bottom - compact.top, 42);
  ToggleCompactMode();

  // Back to 96: the 16-pixel images again.
  RECT back{150, 120, 150 + 620, 120 + 160};
  SendMessageA(w, WM_DPICHANGED, MAKEWPARAM(96, 96), reinterpret_cast<LPARAM>(&back));
  EXPECT_EQ(ImageSize(app.toolbar), 16);
  EXPECT_EQ(ButtonHeight(app.toolbar), height96);
  EXPECT_EQ(driver::Rect(w).right - driver::Rect(w).left, 620);
}

TEST_F(DpiAndAccess, TheResultsWindowKeepsItsColumnsAndButtonsPhysicalSize) {
  CreateResultsWindow();
  HWND results = resultsWindow;
  HWND list = GetDlgItem(results, IDC_RESULTS_LIST);
  HWND copy = GetDlgItem(results, IDC_RESULTS_COPY);
  ASSERT_EQ(SendMessageA(list, LVM_GETCOLUMNWIDTH, 0, 0), 25);  // "N" at 96 DPI
  RECT suggested{100, 100, 100 + 1050, 100 + 375};
  SendMessageA(results, WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
  RECT r = driver::Rect(results);
  EXPECT_EQ(r.left, 100);
  EXPECT_EQ(r.right - r.left, 1050);
  EXPECT_EQ(r.bottom - r.top, 375);
  EXPECT_EQ(SendMessageA(list, LVM_GETCOLUMNWIDTH, 0, 0), 38);
  EXPECT_EQ(SendMessageA(list, LVM_GETCOLUMNWIDTH, 6, 0), 300);  // "Comment", 200
  HFONT font = reinterpret_cast<HFONT>(SendMessageA(copy, WM_GETFONT, 0, 0));
  LOGFONTA logFont{};
  GetObjectA(font, sizeof logFont, &logFont);
  LOGFONTA gui{};
  GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof gui, &gui);
  EXPECT_EQ(logFont.lfHeight, MulDiv(gui.lfHeight, 144, 96)) << "the buttons' font is made for 144 DPI";
  RECT button = driver::Rect(copy);
  EXPECT_EQ(button.right - button.left, 195);
  EXPECT_EQ(button.bottom - button.top, 38);
  // Laid out with the 144-DPI margins: 15 pixels from the left.
  POINT corner{button.left, button.top};
  ScreenToClient(results, &corner);
  EXPECT_EQ(corner.x, 15);
  DestroyWindow(results);
  resultsWindow = nullptr;
}

TEST_F(DpiAndAccess, TheDigitsWindowsNameIsTheShownTextAfterStartAndAfterStop) {
  HWND digits = digitsWindow;
  char text[64] = "";
  EXPECT_EQ(GetWindowTextA(digits, text, sizeof text), lstrlenA(displayText));
  EXPECT_STREQ(text, displayText);
  EXPECT_EQ(AccessibleName(digits), displayText);

  std::string before = displayText;
  EngineStart(nullptr);
  PumpFor(300);
  EXPECT_NE(std::string(displayText), before) << "the stopwatch runs";
  EXPECT_EQ(AccessibleName(digits), displayText);
  EXPECT_EQ(ButtonText(CMD_START_STOP), "Stop");

  EngineStop(nullptr);
  EXPECT_EQ(AccessibleName(digits), displayText);
  EXPECT_EQ(ButtonText(CMD_START_STOP), "Start");
  PumpFor(50);
  // The button's name changed twice, each time announced.
  EXPECT_EQ(ChangesOf(app.toolbar), 2);
}

TEST_F(DpiAndAccess, ARunningStopwatchIsAnnouncedAtMostOnceASecondAndItsStopAtOnce) {
  HWND digits = digitsWindow;
  EngineStart(nullptr);
  PumpFor(2600);  // some 260 changes of the text at 100 refreshes a second
  int running = ChangesOf(digits);
  EXPECT_GE(running, 2);
  EXPECT_LE(running, 3);
  DWORD last = 0;
  for (const NameChange& c : nameChanges) {
    if (c.window == digits) {
      // One step of the event clock less than the second the pacing keeps.
      EXPECT_TRUE(last == 0 || c.at - last >= 980) << c.at - last << " ms between two announcements";
      last = c.at;
    }
  }
  DWORD stopAt = GetTickCount();
  EngineStop(nullptr);
  PumpFor(50);
  ASSERT_EQ(ChangesOf(digits), running + 1) << "the stopped time is announced at once";
  EXPECT_LT(nameChanges.back().at - stopAt, 100u);

  EngineReset(ResetSource::Command);
  PumpFor(50);
  EXPECT_EQ(ChangesOf(digits), running + 2) << "and the reset";
}

TEST_F(DpiAndAccess, AChangeHeldBackByThePacingIsAnnouncedWhenItsSecondIsOver) {
  HWND digits = digitsWindow;
  lstrcpyA(displayText, "1:00");
  AnnounceTextChange(false);
  lstrcpyA(displayText, "1:01");
  AnnounceTextChange(true);  // no change follows it
  PumpFor(300);
  EXPECT_EQ(ChangesOf(digits), 1);
  EXPECT_TRUE(driver::PumpUntil([&] { return ChangesOf(digits) == 2; }, 1500));
  EXPECT_EQ(AccessibleName(digits), "1:01");
  PumpFor(1200);
  EXPECT_EQ(ChangesOf(digits), 2) << "nothing more to say";
}
