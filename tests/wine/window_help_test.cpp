// F1 in every window of the program that has help: the topic and window type
// it asks of the help viewer, or the web page it opens when the help file is
// not beside the program. The topics are the shared names of
// help/help_topics.h, which the help file's map is compiled from.
#include <windows.h>

#include <htmlhelp.h>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "app/titles.h"
#include "base/handles.h"
#include "base/settings.h"
#include "engine/countdown_settings.h"
#include "format/custom_time.h"
#include "format/format_win.h"
#include "help/help.h"
#include "hotkeys/hotkeys.h"
#include "results/results.h"
#include "tests/support/driver.h"

namespace {

struct HelpRequest {
  std::string file;
  UINT command;
  DWORD_PTR topic;
};
std::vector<HelpRequest> helpRequests;  // what the windows asked of the viewer
std::vector<std::string> webPages;      // and of the browser

HWND WINAPI RecordHelp(HWND, LPCSTR file, UINT command, DWORD_PTR data) {
  helpRequests.push_back({file, command, data});
  return nullptr;
}
void RecordWebPage(const char* address) { webPages.push_back(address); }

// Sends F1's message to `window` as the system does; returns its result.
LRESULT PressF1(HWND window) {
  HELPINFO help{};
  help.cbSize = sizeof help;
  help.iContextType = HELPINFO_WINDOW;
  help.hItemHandle = window;
  GetCursorPos(&help.MousePos);
  return SendMessageA(window, WM_HELP, 0, reinterpret_cast<LPARAM>(&help));
}

// Opens a window of the program, hands it to `press` and closes it again.
using WithWindow = std::function<void(const std::function<void(HWND)>& press)>;

// A modal dialog through its own entry point, cancelled after the press.
WithWindow Modal(std::function<void()> open) {
  return [open](const std::function<void(HWND)>& press) {
    driver::WithModalDialog(
        nullptr,
        [&](HWND dialog) {
          press(dialog);
          driver::PressDialogButton(dialog, IDCANCEL);
        },
        open);
  };
}

std::string ModuleDirectory() {
  char path[MAX_PATH];
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string s(path);
  return s.substr(0, s.find_last_of('\\'));
}

struct WindowHelp : ::testing::Test {
  HtmlHelpEntry savedEntry = htmlHelp;
  void (*savedOpen)(const char*) = OpenAddress;
  char savedPath[MAX_PATH] = {};
  std::string dir;

  void SetUp() override {
    SetProgramInstance(GetModuleHandleA(nullptr));
    dir = driver::FreshDirectory("window help");
    lstrcpynA(SettingsPath, driver::Join(dir, "tolvatimer.ini").c_str(), MAX_PATH);
    lstrcpynA(savedPath, helpFilePath, MAX_PATH);
    htmlHelp = {nullptr, RecordHelp, false};
    OpenAddress = RecordWebPage;
  }
  void TearDown() override {
    htmlHelp = savedEntry;
    OpenAddress = savedOpen;
    lstrcpynA(helpFilePath, savedPath, MAX_PATH);
  }
};

}  // namespace

TEST_F(WindowHelp, F1AsksForTheWindowsTopicOrWithoutTheHelpFileItsWebPage) {
  uint64_t value = 0;
  const struct {
    const char* name;
    WithWindow with;
    int topic;
    const char* windowType;
    const char* webPage;  // null: the window has no web page
    bool answersZero;     // a window procedure that answers a handled WM_HELP with 0
  } cases[] = {
      {"main window",
       [](const std::function<void(HWND)>& press) {
         ASSERT_TRUE(CreateMainWindow());
         press(MainWindowHandle());
         DestroyWindow(MainWindowHandle());
         SetMainWindowHandle(nullptr);
       },
       HELP_TOPIC_CONTENTS, kHelpWindowMain, "/help/?ver=t112", true},
      {"results window",
       [](const std::function<void(HWND)>& press) {
         if (resultsWindow == nullptr) {
           CreateResultsWindow();
         }
         press(resultsWindow);
       },
       HELP_TOPIC_RESULTS, kHelpWindowContext, nullptr},
      {"hotkeys dialog", Modal([] { ShowHotkeysDialog(nullptr); }), HELP_TOPIC_HOTKEYS, kHelpWindowContext,
       "/help/hotkeys.htm?ver=t112"},
      {"countdown options dialog", Modal([&] { ShowCountdownOptions(nullptr, &value); }),
       HELP_TOPIC_COUNTDOWN_OPTIONS, kHelpWindowContext, "/help/countdown_options.htm?ver=t112"},
      {"time format dialog", Modal([] { ShowTimeFormatDialog(nullptr); }), HELP_TOPIC_TIME_FORMAT,
       kHelpWindowContext, nullptr},
      {"custom time dialog", Modal([&] { ShowCustomTimeDialog(nullptr, &value); }), HELP_TOPIC_CUSTOM_TIME,
       kHelpWindowContext, nullptr},
      {"title dialog", Modal([] { ShowTitleDialog(nullptr); }), HELP_TOPIC_TITLE, kHelpWindowContext, nullptr},
  };
  const std::string present = ModuleDirectory() + "\\TolvaTimer.chm";
  const std::string missing = driver::Join(dir, "TolvaTimer.chm");
  for (const auto& c : cases) {
    for (const std::string& file : {present, missing}) {
      bool beside = file == present;
      SCOPED_TRACE(std::string(c.name) + (beside ? ", help file beside" : ", no help file"));
      ASSERT_EQ(GetFileAttributesA(file.c_str()) != INVALID_FILE_ATTRIBUTES, beside);
      lstrcpynA(helpFilePath, file.c_str(), MAX_PATH);
      helpRequests.clear();
      webPages.clear();
      LRESULT result = -1;
      bool pressed = false;
      c.with([&](HWND window) {
        result = PressF1(window);
        pressed = true;
      });
      ASSERT_TRUE(pressed);
      if (c.webPage != nullptr && !beside) {
        EXPECT_TRUE(helpRequests.empty());
        ASSERT_EQ(webPages.size(), 1u);
        const std::string& address = webPages[0];
        ASSERT_GE(address.size(), std::strlen(c.webPage));
        EXPECT_EQ(address.substr(address.size() - std::strlen(c.webPage)), c.webPage);
      } else {
        EXPECT_TRUE(webPages.empty());
        ASSERT_EQ(helpRequests.size(), 1u);
        EXPECT_EQ(helpRequests[0].file, file + ">" + c.windowType);
        EXPECT_EQ(helpRequests[0].command, static_cast<UINT>(HH_HELP_CONTEXT));
        EXPECT_EQ(helpRequests[0].topic, static_cast<DWORD_PTR>(c.topic));
      }
      if (c.answersZero) {
        EXPECT_EQ(result, 0);
      }
    }
  }
}
