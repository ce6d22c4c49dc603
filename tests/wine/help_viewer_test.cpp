// Help through the HTML Help viewer: how the viewer is reached (registered
// file, then the system folder's, then ordinal 14, then never again), the window of a
// topic, and a missing help file.
#include <windows.h>
#include <htmlhelp.h>

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "help/help.h"
#include "tests/support/driver.h"

namespace {

constexpr char kControlKey[] = "CLSID\\{ADB880A6-D8FF-11CF-9377-00AA003B7A11}\\InprocServer32";

std::vector<std::string> loads;  // what the stub loader was asked for
HMODULE stubResult = nullptr;
HMODULE RecordLoad(const char* path) {
  loads.push_back(path);
  return stubResult;
}

std::string ModuleDirectory() {
  char path[MAX_PATH];
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string s(path);
  return s.substr(0, s.find_last_of('\\'));
}

// A visible top-level window of `className` that belongs to this process.
HWND FindOwnWindow(const char* className) {
  for (HWND w = FindWindowExA(nullptr, nullptr, className, nullptr); w != nullptr;
       w = FindWindowExA(nullptr, w, className, nullptr)) {
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    if (pid == GetCurrentProcessId() && IsWindowVisible(w)) {
      return w;
    }
  }
  return nullptr;
}

// Pumps this thread's messages until the help window appears or the time
// runs out.
HWND WaitForHelpWindow(DWORD timeoutMs) {
  HWND found = nullptr;
  driver::PumpUntil([&] { return (found = FindOwnWindow("HH Parent")) != nullptr; }, timeoutMs);
  return found;
}

// Closes a help window and waits until it is gone.
void CloseHelpWindow(HWND window) {
  SendMessageA(window, WM_CLOSE, 0, 0);
  driver::PumpUntil([&] { return !IsWindow(window); }, 5000);
}

std::string TitleOf(HWND w) {
  char text[256] = {};
  GetWindowTextA(w, text, sizeof text);
  return text;
}

struct HelpViewer : ::testing::Test {
  HtmlHelpEntry savedEntry{};
  HMODULE (*savedLoader)(const char*) = nullptr;
  char savedPath[MAX_PATH] = {};
  HKEY classes = nullptr;

  void SetUp() override {
    savedEntry = htmlHelp;
    savedLoader = LoadHelpModule;
    lstrcpynA(savedPath, helpFilePath, MAX_PATH);
    htmlHelp = HtmlHelpEntry{};
    loads.clear();
    stubResult = nullptr;
  }
  void TearDown() override {
    if (classes != nullptr) {
      RegOverridePredefKey(HKEY_CLASSES_ROOT, nullptr);
      RegCloseKey(classes);
      RegDeleteTreeA(HKEY_CURRENT_USER, ClassesKey().c_str());
    }
    htmlHelp = savedEntry;
    LoadHelpModule = savedLoader;
    lstrcpynA(helpFilePath, savedPath, MAX_PATH);
  }
  static std::string ClassesKey() { return "Software\\TolvaTests\\Classes" + std::to_string(GetCurrentProcessId()); }

  // HKEY_CLASSES_ROOT of this process becomes a private key, in which the
  // help control's class is registered with `value` of `type` (or not at
  // all for type REG_NONE).
  void RegisterControl(DWORD type, const std::string& value) {
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, ClassesKey().c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                              &classes, nullptr),
              ERROR_SUCCESS);
    ASSERT_EQ(RegOverridePredefKey(HKEY_CLASSES_ROOT, classes), ERROR_SUCCESS);
    if (type == REG_NONE) {
      return;
    }
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(classes, kControlKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    if (type == REG_DWORD) {
      DWORD number = 7;
      RegSetValueExA(key, nullptr, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof number);
    } else {
      RegSetValueExA(key, nullptr, 0, type, reinterpret_cast<const BYTE*>(value.c_str()),
                     static_cast<DWORD>(value.size() + 1));
    }
    RegCloseKey(key);
  }
};

std::string Expanded(const char* text) {
  char out[MAX_PATH];
  ExpandEnvironmentStringsA(text, out, MAX_PATH);
  return out;
}

std::string SystemControl() {
  char system[MAX_PATH];
  GetSystemDirectoryA(system, MAX_PATH);
  return std::string(system) + "\\hhctrl.ocx";
}

}  // namespace

TEST_F(HelpViewer, TriesTheRegisteredFileThenTheSystemFoldersAndThenNeverAgain) {
  struct Case {
    DWORD type;
    const char* value;
    std::vector<std::string> expected;
  } cases[] = {
      {REG_EXPAND_SZ, "%SystemRoot%\\system32\\hhctrl.ocx",
       {Expanded("%SystemRoot%\\system32\\hhctrl.ocx"), SystemControl()}},
      {REG_SZ, "C:\\Help\\Control\\hhctrl.ocx", {"C:\\Help\\Control\\hhctrl.ocx", SystemControl()}},
      {REG_DWORD, "", {SystemControl()}},  // not a path: only the system's
      {REG_NONE, "", {SystemControl()}},   // the class is not registered
  };
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    RegisterControl(c.type, c.value);
    LoadHelpModule = RecordLoad;
    ShowContextHelp(HELP_TOPIC_RESULTS, kHelpWindowContext);
    EXPECT_EQ(loads, c.expected) << c.value;
    EXPECT_TRUE(htmlHelp.failed);
    // Later requests do nothing and load nothing.
    ShowContextHelp(HELP_TOPIC_RESULTS, kHelpWindowContext);
    ShowHelpContents();
    EXPECT_EQ(loads.size(), c.expected.size()) << c.value;
  }
}

TEST_F(HelpViewer, AModuleWithoutOrdinal14FailsForGood) {
  LoadHelpModule = RecordLoad;
  stubResult = GetModuleHandleA(nullptr);  // the test program exports nothing
  EXPECT_EQ(CallHtmlHelp(nullptr, "x.chm", 0, 0), nullptr);
  EXPECT_TRUE(htmlHelp.failed);
  size_t tried = loads.size();
  EXPECT_GE(tried, 1u);
  EXPECT_EQ(CallHtmlHelp(nullptr, "x.chm", 0, 0), nullptr);
  EXPECT_EQ(loads.size(), tried);
}

TEST_F(HelpViewer, TheRealViewerIsTheExportWithOrdinal14) {
  CallHtmlHelp(nullptr, nullptr, HH_CLOSE_ALL, 0);
  ASSERT_NE(htmlHelp.module, nullptr);
  EXPECT_FALSE(htmlHelp.failed);
  EXPECT_EQ(reinterpret_cast<FARPROC>(htmlHelp.entry), GetProcAddress(htmlHelp.module, "HtmlHelpA"));
}

TEST_F(HelpViewer, ATopicOpensTheWindowOfItsType) {
  lstrcpynA(helpFilePath, (ModuleDirectory() + "\\TolvaTimer.chm").c_str(), MAX_PATH);
  ShowContextHelp(HELP_TOPIC_RESULTS, kHelpWindowContext);
  HWND window = WaitForHelpWindow(10000);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(TitleOf(window), "Tolva Timer - Help on this window");
  CloseHelpWindow(window);
}

TEST_F(HelpViewer, TheContentsCommandOpensTheHelpWindow) {
  // Wine's viewer shows every window type with the first type's settings,
  // so only the window itself is checked here; the types are read from the
  // file in help_file_test.
  lstrcpynA(helpFilePath, (ModuleDirectory() + "\\TolvaTimer.chm").c_str(), MAX_PATH);
  ShowHelpContents();
  HWND window = WaitForHelpWindow(10000);
  ASSERT_NE(window, nullptr);
  CloseHelpWindow(window);
}

TEST_F(HelpViewer, AMissingHelpFileShowsNothing) {
  lstrcpynA(helpFilePath, (ModuleDirectory() + "\\NoSuchProgram.chm").c_str(), MAX_PATH);
  ShowContextHelp(HELP_TOPIC_RESULTS, kHelpWindowContext);
  ShowHelpContents();
  EXPECT_EQ(WaitForHelpWindow(1500), nullptr);
  // No message box of ours either.
  EXPECT_EQ(FindOwnWindow("#32770"), nullptr);
}

namespace {
std::vector<std::string> webPages;
void RecordWebPage(const char* address) { webPages.push_back(address); }
}  // namespace

TEST(WebHelp, OpensTheThreePagesOfTheSiteAndNothingElse) {
  void (*saved)(const char*) = OpenAddress;
  OpenAddress = RecordWebPage;
  for (const char* page : {"help/", "help/hotkeys.htm", "help/countdown_options.htm", "forum/", "help/../x.htm",
                           "http://elsewhere/", ""}) {
    OpenWebHelp(page);
  }
  OpenWebHelp(nullptr);
  OpenAddress = saved;
  std::vector<std::string> expected = {
      "https://tolva.example.com/help/?ver=t112",
      "https://tolva.example.com/help/hotkeys.htm?ver=t112",
      "https://tolva.example.com/help/countdown_options.htm?ver=t112",
  };
  EXPECT_EQ(webPages, expected);
}

namespace {
// A shell that takes its time, as one starting a browser does: each open
// waits for `shellGoesOn`, then is recorded with its thread.
HANDLE shellGoesOn = nullptr;
std::atomic<int> shellCalls{0};
std::atomic<DWORD> shellThreadId{0};
std::vector<std::string> shellAddresses;  // written by the worker, read once shellCalls says so
void HoldingShell(const char* address) {
  shellThreadId = GetCurrentThreadId();
  WaitForSingleObject(shellGoesOn, 5000);
  shellAddresses.push_back(address);
  ++shellCalls;
}
}  // namespace

TEST(WebHelp, OpensThePageOnAThreadOfItsOwnWhileTheCallerGoesOn) {
  shellGoesOn = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  shellAddresses.clear();
  shellCalls = 0;
  shellThreadId = 0;
  void (*saved)(const char*) = shellOpen;
  shellOpen = HoldingShell;
  const DWORD called = GetTickCount();
  OpenWebHelp("help/");
  OpenWebHelp("help/hotkeys.htm");
  EXPECT_LT(GetTickCount() - called, 50u) << "the caller waited for the shell";
  ASSERT_TRUE(driver::WaitFor([] { return shellThreadId != 0; }, 2000)) << "the shell was never asked";
  EXPECT_NE(shellThreadId.load(), GetCurrentThreadId());
  EXPECT_EQ(shellCalls, 0) << "the shell is still held";

  SetEvent(shellGoesOn);
  ASSERT_TRUE(driver::WaitFor([] { return shellCalls == 2; }, 2000));
  std::vector<std::string> expected = {
      "https://tolva.example.com/help/?ver=t112",
      "https://tolva.example.com/help/hotkeys.htm?ver=t112",
  };
  EXPECT_EQ(shellAddresses, expected) << "both pages, in the order asked";
  EndHelpWorker();
  shellOpen = saved;
  CloseHandle(shellGoesOn);
}
