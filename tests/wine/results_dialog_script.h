// Answering file dialogs and message boxes from a thread of the test, in
// this process or in the program under test, as a user would.
#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

inline std::string WindowText(HWND window) {
  char text[512] = "";
  GetWindowTextA(window, text, sizeof text);
  return text;
}

// Answers the dialogs that a call opens, one after another, from a thread of
// its own: each step gets the next visible dialog window ("#32770") of the
// process and does what a user would.
class DialogScript {
 public:
  using Step = void (*)(HWND dialog, DialogScript* script);

  // The dialogs of process `processId` (0: this process).
  explicit DialogScript(std::initializer_list<Step> steps, DWORD processId = 0)
      : steps_(steps), processId_(processId ? processId : GetCurrentProcessId()) {
    thread_ = CreateThread(nullptr, 0, Run, this, 0, nullptr);
  }
  // A call into this process returns once its dialogs are closed; a command
  // sent to another process returns at once: both wait for the steps.
  ~DialogScript() {
    WaitForSteps();
    finished_ = true;
    WaitForSingleObject(thread_, 10000);
    CloseHandle(thread_);
  }
  void WaitForSteps() const {
    for (int i = 0; i < 1000 && !stepsDone_; ++i) {
      Sleep(10);
    }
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
    if (pid == script->processId_ && !handled && IsWindowVisible(window) &&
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
        script->stepsDone_ = true;
        return 1;
      }
      Sleep(50);  // let the dialog finish setting itself up
      step(script->found_, script);
      script->handled_.push_back(script->found_);  // a dialog may stay open under the next one
    }
    script->stepsDone_ = true;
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
  DWORD processId_;
  HANDLE thread_;
  HWND found_ = nullptr;
  std::vector<HWND> handled_;
  volatile bool stepsDone_ = false;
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
    // Asked for as wide text: Wine hands a dialog of another process's
    // ANSI request the wide bytes.
    wchar_t wide[256] = L"";
    char item[256] = "";
    SendMessageW(types, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(wide));
    WideCharToMultiByte(CP_ACP, 0, wide, -1, item, sizeof item, nullptr, nullptr);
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
