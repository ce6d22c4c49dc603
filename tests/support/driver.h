// Driving the real TolvaTimer.exe from a test program under Wine: start it in
// a fresh directory, find its windows, send it commands and input, read its
// titles, settings file and the clipboard, take screenshots, close it.
#pragma once
#include <windows.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>

namespace driver {

// A folder under the test program's own folder, emptied, for one test.
std::string FreshDirectory(const std::string& name);
std::string ProgramPath();  // TolvaTimer.exe beside the test program
std::string Join(const std::string& dir, const std::string& name);

struct Tolva {
  PROCESS_INFORMATION process{};
  HWND main = nullptr;
  std::string directory;
};

// Starts the program with `directory` as its current directory and waits for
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
std::string Title(HWND window);
RECT Rect(HWND window);
RECT ClientRect(HWND window);

// A WM_COMMAND with `id`, posted, as the toolbar and menu send theirs. A
// posted message is handled in its turn, after any sent one: wait for its
// effect with WaitUntil.
void Command(HWND window, int id);
// Sends WM_NULL: the window's thread is responsive (not that it has handled
// what was posted to it).
void Settle(HWND window);
// Polls `condition` every 10 ms until it holds or `timeoutMs` passes.
bool WaitUntil(bool (*condition)(void*), void* context, DWORD timeoutMs = 5000);
template <typename F>
bool WaitFor(F condition, DWORD timeoutMs = 5000) {
  return WaitUntil([](void* c) { return (*static_cast<F*>(c))(); }, &condition, timeoutMs);
}

// Settings files.
std::string ReadText(const std::string& path);
bool WriteText(const std::string& path, const std::string& text);
using IniFile = std::map<std::string, std::map<std::string, std::string>>;
IniFile ReadIni(const std::string& path);  // section -> key -> value

std::string ClipboardText();

// Real input through SendInput: a key press and release of a virtual key.
void PressKey(WORD vk);

// A screenshot of the whole screen as a 24-bit BMP file.
bool Screenshot(const std::string& path);

}  // namespace driver

namespace driver {

// A message box (dialog class "#32770") of the process, waiting for it.
HWND FindMessageBox(DWORD processId, DWORD timeoutMs);
// The text of a message box's static message control.
std::string MessageBoxText(HWND box);
// Presses a message box's button with the identifier (IDOK, IDYES, ...).
void PressDialogButton(HWND dialog, int id);

}  // namespace driver

namespace driver {

// Makes a file read-only so that writes to it fail. Under Wine run by root
// the read-only attribute alone stops nothing (root writes anyway), so the
// file is also made immutable with the Unix chattr where it can be.
// MakeWritable undoes both; call it before the test ends.
bool MakeReadOnly(const std::string& path);
void MakeWritable(const std::string& path);

}  // namespace driver

namespace driver {

// ---- Input for the hotkey hooks ----

// One key event for SendKeys: `time` is the event's own time stamp (0: the
// system stamps it), which a low-level hook reads back as given.
struct KeyStroke {
  WORD vk;
  bool up;
  DWORD time = 0;
};
// All strokes in one SendInput call, so they arrive as one burst.
void SendKeys(std::initializer_list<KeyStroke> strokes);

// Moves the pointer to the screen point `at`, then sends the mouse events of
// `buttonFlags` (MOUSEEVENTF_RIGHTDOWN, ...; `mouseData` XBUTTON1 or XBUTTON2
// for the extended buttons) there, in one SendInput call.
void SendMouse(POINT at, DWORD buttonFlags, DWORD mouseData = 0);

// Dispatches the calling thread's messages until `done` returns true or
// `timeoutMs` passes; returns the last answer of `done`. Low-level hooks
// installed by this thread run only while it does this.
bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs);

// Tests that inject input share one desktop: keys and clicks reach every
// hook and the focus moves between their windows. Each such test holds this
// lock (a named mutex of the Wine prefix) for its whole run.
class InputLock {
 public:
  InputLock();
  ~InputLock();
  InputLock(const InputLock&) = delete;
  InputLock& operator=(const InputLock&) = delete;

 private:
  HANDLE mutex_;
};

}  // namespace driver


#include <vector>

namespace driver {

// A pointer move alone through SendInput, to a point in screen pixels.
void MoveMouse(int x, int y);
// A move onto the point, a second move one pixel over (the first move into a
// window of another process may only enter it), then a press and release.
void ClickAt(int x, int y, bool right = false);

// A 32-bit DIB section of width x height, top row first, for `dc`; its
// pixels at *bits. The caller deletes it.
HBITMAP CreateTopDownBitmap(HDC dc, int width, int height, void** bits);

// The screen's pixels as 0x00RRGGBB, top row first.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<unsigned> pixels;
  unsigned At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};
Picture CaptureScreen();
// Writes a picture as a 24-bit BMP file (to look at when a test fails).
bool SavePicture(const Picture& picture, const std::string& path);

// Wine's stand-in notification area when no system tray runs: the visible
// "Wine System Tray" window and one child window per icon.
HWND TrayWindow(DWORD timeoutMs);
std::vector<HWND> TrayIconWindows();
// The tip of an icon window, read from the tooltip the tray keeps for it.
std::string TrayIconTip(HWND icon);

}  // namespace driver

namespace driver {

// A borderless window of one colour, for screenshots over a known
// background. It has a thread of its own that keeps it painted while the
// test waits: what a window above it uncovers is drawn again at once.
struct Backdrop {
  HWND window = nullptr;
  HANDLE thread = nullptr;
  DWORD threadId = 0;
};
bool ShowBackdrop(Backdrop* backdrop, const RECT& rect, COLORREF colour, bool topmost = false);
void CloseBackdrop(Backdrop* backdrop);

}  // namespace driver

namespace driver {

// A window's client area as it is on the screen: 0x00RRGGBB, rows from the top.
struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> rgb;
  uint32_t At(int x, int y) const { return rgb[static_cast<size_t>(y) * width + x]; }
};
// Waits (up to 20 s) until no other window covers the client area, then
// captures it.
Pixels CaptureClient(HWND window);

// Tests that read pixels off the screen hold this across processes while
// their windows are shown, so that their windows do not cover each other.
class ScreenLock {
 public:
  ScreenLock();
  ~ScreenLock();
  ScreenLock(const ScreenLock&) = delete;
  ScreenLock& operator=(const ScreenLock&) = delete;

 private:
  HANDLE mutex_;
};

// The first child window of `parent` of `className`.
HWND FindChild(HWND parent, const char* className);

// Posts a WM_COMMAND like Command and gives the poster's GetTickCount read
// just before and just after the post: the message's time lies between them.
// The post is made right after the tick count has moved on, so the two are
// nearly always equal and the time is known to the millisecond.
void CommandAt(HWND window, int id, DWORD* before, DWORD* after);

}  // namespace driver

namespace driver {

// For in-process tests of modal dialogs: runs `open`, which shows a modal
// dialog on this thread, and once a visible dialog of this thread titled
// `caption` (any dialog of this thread when null) is up, runs `step` on it
// from a thread timer that the dialog's own modal loop dispatches. `step`
// ends the dialog. Dialogs of other processes are never taken.
void WithModalDialog(const char* caption, const std::function<void(HWND)>& step, const std::function<void()>& open);

}  // namespace driver
