// The program under test, its folder and files, and its windows. Commands
// are sent by the program's own identifiers (CMD_EXIT, ...) of
// resources/resource.h, which this includes.
#pragma once
#include <windows.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "resources/resource.h"

namespace driver {

// A folder under the test program's own folder, emptied, for one test.
std::string FreshDirectory(const std::string& name);
std::string ProgramPath();  // TolvaTimer.exe beside the test program
std::string Join(const std::string& dir, const std::string& name);

struct Tolva {
  PROCESS_INFORMATION process{};
  HWND main = nullptr;
  std::string directory;
  std::string program;  // the exe to start; empty: ProgramPath()
};

// Starts the program (`tolva->program`) with `directory` as its current
// directory and waits for
// its main window "qolt_main" to be visible; false at once if the process
// ends first. `extraArguments` follow the
// program name on the command line.
bool Start(Tolva* tolva, const std::string& directory, const std::string& extraArguments = "",
           DWORD timeoutMs = 20000);
// Waits for the process to end; false on time-out. The exit code goes to
// `exitCode` when given.
bool WaitForExit(Tolva* tolva, DWORD timeoutMs = 10000, DWORD* exitCode = nullptr);
// Closes the program with WM_CLOSE and waits for it to end.
bool Close(Tolva* tolva, DWORD timeoutMs = 10000);
// Ends the process at once if it still runs, and releases the handles.
void Kill(Tolva* tolva);

// The visible top-level window of `className` that belongs to `processId`
// (any process when 0), waiting up to `timeoutMs`.
HWND FindWindowOf(const char* className, DWORD processId, DWORD timeoutMs, bool mustBeVisible = true);
// The first child window of `parent` of `className`.
HWND FindChild(HWND parent, const char* className);
std::string Title(HWND window);
RECT Rect(HWND window);
RECT ClientRect(HWND window);

// A WM_COMMAND with `id`, posted, as the toolbar and menu send theirs. A
// posted message is handled in its turn, after any sent one: wait for its
// effect with WaitUntil.
void Command(HWND window, int id);
// Posts a WM_COMMAND like Command and gives the poster's GetTickCount read
// just before and just after the post: the message's time lies between them.
// The post is made right after the tick count has moved on, so the two are
// nearly always equal and the time is known to the millisecond.
void CommandAt(HWND window, int id, DWORD* before, DWORD* after);
// Sends WM_NULL: the window's thread is responsive (not that it has handled
// what was posted to it).
void Settle(HWND window);
// Polls `condition` every 10 ms until it holds or `timeoutMs` passes.
bool WaitUntil(bool (*condition)(void*), void* context, DWORD timeoutMs = 5000);
template <typename F>
bool WaitFor(F condition, DWORD timeoutMs = 5000) {
  return WaitUntil([](void* c) { return (*static_cast<F*>(c))(); }, &condition, timeoutMs);
}

// A message box (dialog class "#32770") of the process, waiting for it.
HWND FindMessageBox(DWORD processId, DWORD timeoutMs);
// The text of a message box's static message control.
std::string MessageBoxText(HWND box);
// Presses a message box's button with the identifier (IDOK, IDYES, ...).
void PressDialogButton(HWND dialog, int id);

// For in-process tests of modal dialogs: runs `open`, which shows a modal
// dialog on this thread, and once a visible dialog of this thread titled
// `caption` (any dialog of this thread when null) is up, runs `step` on it
// from a thread timer that the dialog's own modal loop dispatches. `step`
// ends the dialog. Dialogs of other processes are never taken.
void WithModalDialog(const char* caption, const std::function<void(HWND)>& step, const std::function<void()>& open);
// The same for a message box titled `caption` that `open` shows on this
// thread: its text, once its OK button has closed it.
std::string TextOfMessageBox(const char* caption, const std::function<void()>& open);

// Wine's stand-in notification area when no system tray runs: the visible
// "Wine System Tray" window and one child window per icon.
HWND TrayWindow(DWORD timeoutMs);
std::vector<HWND> TrayIconWindows();
// The tip of an icon window, read from the tooltip the tray keeps for it.
std::string TrayIconTip(HWND icon);

// The bounds of an item of a list view in report view, in the list's client
// coordinates, in whatever process.
RECT ListItemRect(HWND list, int row);

// Settings files.
std::string ReadText(const std::string& path);
bool WriteText(const std::string& path, const std::string& text);
using IniFile = std::map<std::string, std::map<std::string, std::string>>;
IniFile ReadIni(const std::string& path);  // section -> key -> value

// Makes a file read-only so that writes to it fail. Under Wine run by root
// the read-only attribute alone stops nothing (root writes anyway), so the
// file is also made immutable with the Unix chattr where it can be.
// MakeWritable undoes both; call it before the test ends.
bool MakeReadOnly(const std::string& path);
void MakeWritable(const std::string& path);

}  // namespace driver
