// The exit sequence in process: what the program made for itself goes with
// it (the tray's small icon, the toolbar's font made for another DPI), and
// the help viewer's windows close with it.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "app/app.h"
#include "app/startup.h"
#include "app/toolbar.h"
#include "base/handles.h"
#include "help/help.h"
#include "resources/resource.h"
#include "results/results.h"
#include "tests/support/driver.h"

namespace {

// Gives the program a toolbar with its own font, a small icon and an open help window, runs
// ExitProgram and then asks Windows whether the old handles still work. A plain STATIC window
// stands in as the main window. The help window is found among the top-level windows by class,
// process and visibility, so another program's help viewer is not taken for it.
HWND FindOwnHelpWindow() {
  for (HWND w = FindWindowExA(nullptr, nullptr, "HH Parent", nullptr); w != nullptr;
       w = FindWindowExA(nullptr, w, "HH Parent", nullptr)) {
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    if (pid == GetCurrentProcessId() && IsWindowVisible(w)) {
      return w;
    }
  }
  return nullptr;
}

// Cuts the path of the test program after its folder: C:\t\tests.exe gives C:\t\TolvaTimer.chm.
std::string HelpFileBesideTests() {
  char path[MAX_PATH];
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string s(path);
  return s.substr(0, s.find_last_of('\\')) + "\\TolvaTimer.chm";
}

}  // namespace

TEST(ExitProgram, ReleasesTheSmallIconAndTheToolbarFontAndClosesTheHelp) {
  AppState saved = app;
  SetProgramInstance(GetModuleHandleA(nullptr));
  resultsWindow = nullptr;
  // A DPI other than the system's: the toolbar gets a font of its own.
  HDC screen = GetDC(nullptr);
  // A system DPI of 96 gives 144.
  app.dpi = GetDeviceCaps(screen, LOGPIXELSY) * 3 / 2;
  ReleaseDC(nullptr, screen);
  HWND main = CreateWindowExA(0, "STATIC", "", WS_OVERLAPPEDWINDOW, 0, 0, 620, 160, nullptr, nullptr,
                              ProgramInstance(), nullptr);
  SetMainWindowHandle(main);
  CreateToolbar(main);
  HGDIOBJ font = reinterpret_cast<HGDIOBJ>(SendMessageA(app.toolbar, WM_GETFONT, 0, 0));
  // Proves that the font exists now, so that a type of 0 after the exit means it was deleted.
  ASSERT_EQ(GetObjectType(font), static_cast<DWORD>(OBJ_FONT));
  app.smallIcon = static_cast<HICON>(LoadImageA(ProgramInstance(), MAKEINTRESOURCEA(IDI_TOLVA), IMAGE_ICON,
                                                GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0));
  HICON icon = app.smallIcon;
  ICONINFO info{};
  ASSERT_TRUE(GetIconInfo(icon, &info));
  // GetIconInfo hands out copies of both bitmaps, which the caller must delete; the icon itself
  // stays whole.
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  lstrcpynA(helpFilePath, HelpFileBesideTests().c_str(), MAX_PATH);
  ShowHelpContents();
  HWND help = nullptr;
  ASSERT_TRUE(driver::PumpUntil([&] { return (help = FindOwnHelpWindow()) != nullptr; }, 10000));

  ExitProgram();
  MSG quit;
  // Taking WM_QUIT off the queue also keeps it from ending a later message loop in this process.
  EXPECT_TRUE(PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_TRUE(driver::PumpUntil([&] { return !IsWindow(help); }, 5000)) << "the help window outlived the exit";
  EXPECT_EQ(GetObjectType(font), 0u) << "the toolbar's font was left";
  EXPECT_FALSE(GetIconInfo(icon, &info)) << "the small icon was left";
  EXPECT_EQ(app.smallIcon, nullptr);
  app = saved;
}
