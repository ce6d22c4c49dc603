// The program's start and end, driven from outside: where the settings file
// is, what the exit writes, the first-run window, Escape, full-screen.
#include <gtest/gtest.h>

#include <set>

#include "tests/support/driver.h"
#include "tests/support/program_test.h"

namespace {

struct Spine : driver::ProgramTest {
  void StartHere(const std::string& args = "") { ASSERT_TRUE(driver::Start(&tolva, dir, args)); }
  void CloseAndWait() { ASSERT_TRUE(driver::Close(&tolva)); }
};

int Int(const driver::IniFile& ini, const char* section, const char* key) {
  auto s = ini.find(section);
  EXPECT_NE(s, ini.end()) << section;
  if (s == ini.end()) {
    return -99999;
  }
  auto k = s->second.find(key);
  EXPECT_NE(k, s->second.end()) << section << "/" << key;
  return k == s->second.end() ? -99999 : std::stoi(k->second);
}

}  // namespace

TEST_F(Spine, FirstRunWritesTheSavedKeysWithTheirDefaults) {
  StartHere();
  RECT r = driver::Rect(tolva.main);
  EXPECT_EQ(r.right - r.left, 620);
  EXPECT_EQ(r.bottom - r.top, 160);
  EXPECT_GE(r.left, 150);
  EXPECT_LE(r.left, 277);
  EXPECT_GE(r.top, 300);
  EXPECT_LE(r.top, 427);
  CloseAndWait();

  driver::IniFile ini = driver::ReadIni(Ini());
  std::set<std::string> sections;
  for (const auto& s : ini) {
    sections.insert(s.first);
  }
  // Only the sections the program saves; none of the keys it only reads.
  for (const char* readOnly : {"ResultsWindowPos", "ColumnWidth", "Colors", "Font", "TimeFormat"}) {
    EXPECT_EQ(sections.count(readOnly), 0u) << readOnly;
  }
  EXPECT_EQ(ini["General"], (std::map<std::string, std::string>{{"Mode", "0"}, {"LastTime", "0"}}));
  EXPECT_EQ(ini["Display"], (std::map<std::string, std::string>{{"AlwaysOnTop", "0"}, {"MinimizeToTray", "0"}}));
  EXPECT_EQ(ini["Countdown"], (std::map<std::string, std::string>{{"StartTime", "5000"},
                                                                   {"Sound", "0"},
                                                                   {"SoundFreq", "1000"},
                                                                   {"SoundDuration", "1000"},
                                                                   {"PlayWave", "0"},
                                                                   {"WaveFile", ""},
                                                                   {"SndLoop", "0"},
                                                                   {"ExecFile", "0"},
                                                                   {"ExecFileFile", ""},
                                                                   {"SignalPort", "COM1"},
                                                                   {"Close", "0"},
                                                                   {"Restart", "0"},
                                                                   {"RestartInStopwatch", "0"}}));
  EXPECT_EQ(ini["Hotkeys"], (std::map<std::string, std::string>{{"StartStop", "0 0 0"},
                                                                 {"Snap", "0 0 0"},
                                                                 {"Reset", "0 0 0"},
                                                                 {"Menu", "0 0 0"},
                                                                 {"PreventKB", "1"},
                                                                 {"PreventMouse", "0"}}));
  EXPECT_EQ(ini["WindowPos"].size(), 9u);
  EXPECT_EQ(Int(ini, "WindowPos", "XNormal"), r.left);
  EXPECT_EQ(Int(ini, "WindowPos", "YNormal"), r.top);
  EXPECT_EQ(Int(ini, "WindowPos", "WNormal"), 620);
  EXPECT_EQ(Int(ini, "WindowPos", "HNormal"), 160);
  int xCompact = Int(ini, "WindowPos", "XCompact");
  int yCompact = Int(ini, "WindowPos", "YCompact");
  EXPECT_TRUE(xCompact >= 360 && xCompact <= 487) << xCompact;
  EXPECT_TRUE(yCompact >= 350 && yCompact <= 477) << yCompact;
  EXPECT_EQ(Int(ini, "WindowPos", "WCompact"), 156);
  EXPECT_EQ(Int(ini, "WindowPos", "HCompact"), 28);
  EXPECT_EQ(Int(ini, "WindowPos", "Compact"), 0);
}

TEST_F(Spine, KeysOnlyTheFileSetsSurviveTheExit) {
  ASSERT_TRUE(driver::WriteText(Ini(), "[Display]\r\nRefreshFreq=10\r\n"));
  StartHere();
  CloseAndWait();
  driver::IniFile ini = driver::ReadIni(Ini());
  EXPECT_EQ(ini["Display"]["RefreshFreq"], "10");
  EXPECT_EQ(ini["Display"]["AlwaysOnTop"], "0");
  EXPECT_EQ(ini["General"]["Mode"], "0");
}

TEST_F(Spine, UsesTheFileOfItsCurrentDirectoryAndIgnoresTheCommandLine) {
  std::string other = driver::FreshDirectory("SpineOtherDirectory");
  ASSERT_TRUE(driver::WriteText(driver::Join(other, "tolvatimer.ini"),
                                "[WindowPos]\r\nXNormal=333\r\nYNormal=222\r\nWNormal=500\r\nHNormal=140\r\n"));
  // Arguments that would mean something to other programs change nothing.
  ASSERT_TRUE(driver::Start(&tolva, other, "/min -x \"C:\\some file.qolt\" --reset"));
  RECT r = driver::Rect(tolva.main);
  EXPECT_EQ(r.left, 333);
  EXPECT_EQ(r.top, 222);
  EXPECT_EQ(r.right - r.left, 500);
  EXPECT_EQ(r.bottom - r.top, 140);
  EXPECT_TRUE(IsWindowVisible(tolva.main));
  CloseAndWait();
  EXPECT_EQ(driver::ReadIni(driver::Join(other, "tolvatimer.ini"))["WindowPos"]["XNormal"], "333");
  EXPECT_TRUE(driver::ReadText(Ini()).empty()) << "the test's own directory stays untouched";
}

TEST_F(Spine, ExitCommandSavesAndEnds) {
  StartHere();
  PostMessageA(tolva.main, WM_COMMAND, CMD_EXIT, 0);
  DWORD exitCode = 12345;
  ASSERT_TRUE(driver::WaitForExit(&tolva, 10000, &exitCode));
  EXPECT_EQ(exitCode, 0u);
  EXPECT_EQ(driver::ReadIni(Ini())["General"]["Mode"], "0");
}

TEST_F(Spine, EscapeLeavesFullScreenForTheModeItWasEnteredFrom) {
  StartHere();
  auto topmost = [&] { return (GetWindowLongPtrA(tolva.main, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; };
  auto captioned = [&] { return (GetWindowLongPtrA(tolva.main, GWL_STYLE) & WS_CAPTION) == WS_CAPTION; };
  RECT before = driver::Rect(tolva.main);
  // Escape in a window that is not maximised changes nothing; the command
  // posted after it shows when it has been handled.
  PostMessageA(tolva.main, WM_KEYDOWN, VK_ESCAPE, 0x00010001);
  driver::Command(tolva.main, CMD_ALWAYS_ON_TOP);
  ASSERT_TRUE(driver::WaitFor(topmost));
  RECT after = driver::Rect(tolva.main);
  EXPECT_TRUE(EqualRect(&before, &after));
  EXPECT_TRUE(captioned()) << "still the normal window";

  // Entered from the normal window, left for the normal window.
  driver::Command(tolva.main, CMD_FULL_SCREEN);
  ASSERT_TRUE(driver::WaitFor([&] { return IsZoomed(tolva.main) != 0; }));
  PostMessageA(tolva.main, WM_KEYDOWN, VK_ESCAPE, 0x00010001);
  EXPECT_TRUE(driver::WaitFor([&] {
    RECT r = driver::Rect(tolva.main);
    return IsZoomed(tolva.main) == 0 && captioned() && EqualRect(&r, &before);
  })) << "the normal window at its place";

  // Entered from the compact window, left for the compact window.
  driver::Command(tolva.main, CMD_COMPACT);
  ASSERT_TRUE(driver::WaitFor([&] { return !captioned() && IsWindowVisible(tolva.main); }));
  driver::Command(tolva.main, CMD_FULL_SCREEN);
  ASSERT_TRUE(driver::WaitFor([&] { return IsZoomed(tolva.main) != 0; }));
  PostMessageA(tolva.main, WM_KEYDOWN, VK_ESCAPE, 0x00010001);
  auto compactSize = [&] {
    RECT r = driver::Rect(tolva.main);
    return IsZoomed(tolva.main) == 0 && r.right - r.left == 156;
  };
  EXPECT_TRUE(driver::WaitFor(compactSize));
  EXPECT_TRUE(IsWindowVisible(tolva.main));
  RECT compact = driver::Rect(tolva.main);
  EXPECT_EQ(compact.right - compact.left, 156) << "back to the compact size";
  EXPECT_EQ(compact.bottom - compact.top, 28);
  EXPECT_FALSE(captioned()) << "and still compact";
}

TEST_F(Spine, FullScreenComesBackFullScreen) {
  StartHere();
  driver::Command(tolva.main, CMD_FULL_SCREEN);
  ASSERT_TRUE(driver::WaitFor([&] { return IsZoomed(tolva.main) != 0; }));
  CloseAndWait();
  driver::IniFile ini = driver::ReadIni(Ini());
  EXPECT_EQ(Int(ini, "WindowPos", "Compact"), 2);
  // The restored compact size, not the maximised one.
  EXPECT_EQ(Int(ini, "WindowPos", "WCompact"), 156);
  EXPECT_EQ(Int(ini, "WindowPos", "HCompact"), 28);

  StartHere();
  EXPECT_TRUE(IsZoomed(tolva.main));
  LONG_PTR style = GetWindowLongPtrA(tolva.main, GWL_STYLE);
  EXPECT_EQ(style & WS_CAPTION, 0) << "full-screen is the compact mode";
  EXPECT_NE(GetWindowLongPtrA(tolva.main, GWL_EXSTYLE) & WS_EX_TOPMOST, 0) << "a compact start is on top";
  CloseAndWait();
}

TEST_F(Spine, ReadOnlySettingsFileWarnsAndLosesNothing) {
  const std::string original = "[General]\r\nMode=0\r\n[Display]\r\nRefreshFreq=25\r\n";
  ASSERT_TRUE(driver::WriteText(Ini(), original));
  ASSERT_TRUE(driver::MakeReadOnly(Ini()));
  struct Undo {
    std::string path;
    ~Undo() { driver::MakeWritable(path); }
  } undo{Ini()};
  StartHere();
  PostMessageA(tolva.main, WM_CLOSE, 0, 0);
  HWND box = driver::FindMessageBox(tolva.process.dwProcessId, 10000);
  ASSERT_NE(box, nullptr) << "a warning about the lost settings";
  EXPECT_EQ(driver::Title(box), "Tolva Timer - Warning");
  EXPECT_NE(driver::MessageBoxText(box).find("tolvatimer.ini"), std::string::npos) << driver::MessageBoxText(box);
  driver::PressDialogButton(box, IDOK);
  ASSERT_TRUE(driver::WaitForExit(&tolva));
  EXPECT_EQ(driver::ReadText(Ini()), original);
}

TEST_F(Spine, SnapsToTheWorkAreaAndEndsOnePixelInside) {
  StartHere();
  RECT work;
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  // A move to 9 pixels from the left edge snaps onto the edge...
  SetWindowPos(tolva.main, nullptr, work.left + 9, 300, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_EQ(driver::Rect(tolva.main).left, work.left);
  // ...10 pixels away does not...
  SetWindowPos(tolva.main, nullptr, work.left + 10, 300, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_EQ(driver::Rect(tolva.main).left, work.left + 10);
  // ...and when the move ends on the edge the window goes one pixel inside.
  SetWindowPos(tolva.main, nullptr, work.left + 3, work.top + 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  PostMessageA(tolva.main, WM_EXITSIZEMOVE, 0, 0);
  EXPECT_TRUE(driver::WaitFor([&] {
    RECT r = driver::Rect(tolva.main);
    return r.left == work.left + 1 && r.top == work.top + 1;
  }));
}
