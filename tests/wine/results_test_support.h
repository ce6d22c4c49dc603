// What the results window's in-process tests share: a settings file of the
// test's own, the results window made anew, the engine and the time format
// at known values.
#pragma once
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/settings.h"
#include "engine/engine.h"
#include "format/time_format.h"
#include "resources/resource.h"
#include "results/results.h"
#include "results/stopwatch_file_win.h"
#include "tests/support/driver.h"

inline LocalTime Moment(uint16_t year, uint16_t month, uint16_t day, uint16_t hour, uint16_t minute,
                        uint16_t second) {
  return {.wYear = year, .wMonth = month, .wDay = day, .wHour = hour, .wMinute = minute, .wSecond = second};
}

inline std::string Cell(int row, int column) {
  char buffer[128];
  return ResultCellText(row, column, buffer);
}

inline HWND List() { return GetDlgItem(app.resultsWindow, IDC_RESULTS_LIST); }

class ResultsTest : public testing::Test {
 protected:
  void SetUp() override { Prepare(""); }

  // `ini` is the settings file's text; the window reads "ColumnWidth" when
  // it is created.
  void Prepare(const std::string& ini) {
    static const bool controls = [] {
      INITCOMMONCONTROLSEX icc{sizeof icc, ICC_LISTVIEW_CLASSES | ICC_STANDARD_CLASSES};
      return InitCommonControlsEx(&icc) != 0;
    }();
    ASSERT_TRUE(controls);
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    dir = driver::FreshDirectory(std::string("results-") + test->test_suite_name() + "-" + test->name());
    std::string settings = driver::Join(dir, "tolvatimer.ini");
    ASSERT_TRUE(driver::WriteText(settings, ini));
    lstrcpynA(SettingsPath, settings.c_str(), MAX_PATH);
    app.instance = GetModuleHandleA(nullptr);
    if (app.resultsWindow != nullptr) {
      DestroyWindow(app.resultsWindow);
    }
    CreateResultsWindow();
    ASSERT_NE(app.resultsWindow, nullptr);
    engine = Engine{};
    engine.Mode = ModeStopwatch;
    timeFormat = TimeFormat{1, 1, 1, 1, 10, 2, Down, ':', '.'};
    CurrentStopwatchFile[0] = '\0';
  }

  std::string Path(const char* name) const { return driver::Join(dir, name); }

  std::string dir;
};

inline std::string WindowText(HWND window) {
  char text[512] = "";
  GetWindowTextA(window, text, sizeof text);
  return text;
}

// Answers the dialogs that a call on the test's thread opens, one after
// another, from a thread of its own: each step gets the next visible dialog
// window ("#32770") of this process and does what a user would.
class DialogScript {
 public:
  using Step = void (*)(HWND dialog, DialogScript* script);

  explicit DialogScript(std::initializer_list<Step> steps) : steps_(steps) {
    thread_ = CreateThread(nullptr, 0, Run, this, 0, nullptr);
  }
  ~DialogScript() {
    finished_ = true;
    WaitForSingleObject(thread_, 10000);
    CloseHandle(thread_);
  }
  // The dialogs' titles, texts and filter lists, as the steps saw them.
  std::vector<std::string> seen;
  std::string fileName;  // typed into a file dialog's name field

 private:
  static BOOL CALLBACK Find(HWND window, LPARAM param) {
    auto* script = reinterpret_cast<DialogScript*>(param);
    char name[16];
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    bool handled = std::find(script->handled_.begin(), script->handled_.end(), window) != script->handled_.end();
    if (pid == GetCurrentProcessId() && !handled && IsWindowVisible(window) &&
        GetClassNameA(window, name, sizeof name) && std::string(name) == "#32770") {
      script->found_ = window;
      return FALSE;
    }
    return TRUE;
  }
  bool FindNext(int tries) {
    found_ = nullptr;
    for (int i = 0; i < tries && found_ == nullptr && !finished_; ++i) {
      Sleep(10);
      EnumWindows(Find, reinterpret_cast<LPARAM>(this));
    }
    return found_ != nullptr;
  }
  static DWORD WINAPI Run(void* param) {
    auto* script = static_cast<DialogScript*>(param);
    for (Step step : script->steps_) {
      if (!script->FindNext(500)) {
        ADD_FAILURE() << "a dialog did not open";
        return 1;
      }
      Sleep(50);  // let the dialog finish setting itself up
      step(script->found_, script);
      script->handled_.push_back(script->found_);  // a dialog may stay open under the next one
    }
    // Any dialog beyond the script would keep the test waiting: cancelled.
    while (!script->finished_) {
      if (script->FindNext(1)) {
        ADD_FAILURE() << "an unexpected dialog: " << WindowText(script->found_);
        PostMessageA(script->found_, WM_COMMAND, IDCANCEL, 0);
        script->handled_.push_back(script->found_);
      }
    }
    return 0;
  }

  std::vector<Step> steps_;
  HANDLE thread_;
  HWND found_ = nullptr;
  std::vector<HWND> handled_;
  volatile bool finished_ = false;  // the call that opened the dialogs has returned
};

// The file dialog's name field: the edit of the name combo box (cmb13) of
// the Explorer-style dialog, or the plain edit (edt1) of an older one.
inline HWND NameField(HWND dialog) {
  HWND comboEx = GetDlgItem(dialog, 0x47c);
  if (comboEx == nullptr) {
    return GetDlgItem(dialog, 0x480);
  }
  HWND combo = FindWindowExA(comboEx, nullptr, "ComboBox", nullptr);
  HWND edit = FindWindowExA(combo ? combo : comboEx, nullptr, "Edit", nullptr);
  return edit ? edit : comboEx;
}

// Steps: a file dialog's title and filter list are noted; then the name is
// typed and the dialog confirmed, or it is cancelled. A message box's text
// is noted and its first button pressed.
inline void NoteFileDialog(HWND dialog, DialogScript* script) {
  script->seen.push_back(WindowText(dialog));
  HWND types = GetDlgItem(dialog, 0x470);  // the file type list
  int count = static_cast<int>(SendMessageA(types, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    char item[256] = "";
    SendMessageA(types, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(item));
    script->seen.push_back(item);
  }
  script->seen.push_back(WindowText(NameField(dialog)));  // as the dialog opened
}
inline void TypeNameAndConfirm(HWND dialog, DialogScript* script) {
  NoteFileDialog(dialog, script);
  SetWindowTextA(NameField(dialog), script->fileName.c_str());
  PostMessageA(dialog, WM_COMMAND, IDOK, 0);
}
inline void Cancel(HWND dialog, DialogScript* script) {
  NoteFileDialog(dialog, script);
  PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
}
inline void NoteAndAnswer(HWND box, DialogScript* script, int button) {
  script->seen.push_back(WindowText(box));
  script->seen.push_back(WindowText(GetDlgItem(box, 0xFFFF)));  // the message box's text
  PostMessageA(box, WM_COMMAND, button, 0);
}
inline void AnswerYes(HWND box, DialogScript* script) { NoteAndAnswer(box, script, IDYES); }
inline void AnswerOk(HWND box, DialogScript* script) { NoteAndAnswer(box, script, IDOK); }
