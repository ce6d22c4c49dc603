// Real input through SendInput (keys, pointer moves, clicks), the clipboard,
// and the lock that tests sharing one desktop hold.
#pragma once
#include <windows.h>

#include <functional>
#include <initializer_list>
#include <string>

namespace driver {

// A key press and release of a virtual key.
void PressKey(WORD vk);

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
// A pointer move alone through SendInput, to a point in screen pixels.
void MoveMouse(int x, int y);
// A move onto the point, a second move one pixel over (the first move into a
// window of another process may only enter it), then a press and release.
void ClickAt(int x, int y, bool right = false);

// Dispatches the calling thread's messages until `done` returns true or
// `timeoutMs` passes; returns the last answer of `done`. Low-level hooks
// installed by this thread run only while it does this.
bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs);

std::string ClipboardText();

// Tests share one desktop: keys and clicks reach every hook, the focus moves
// between their windows, and windows shown by one cover the pixels that
// another reads off the screen. Each test that injects input or reads the
// screen holds this lock (a named mutex of the Wine prefix) for its run.
// It waits at most `timeoutMs` and then goes on without the lock, saying so
// on stderr: it releases the mutex only when it got it. A holder that died
// leaves the mutex abandoned, which still hands it over.
class DesktopLock {
 public:
  explicit DesktopLock(DWORD timeoutMs = 90000);
  ~DesktopLock();
  DesktopLock(const DesktopLock&) = delete;
  DesktopLock& operator=(const DesktopLock&) = delete;
  bool Held() const { return held_; }

 private:
  HANDLE mutex_;
  bool held_ = false;
};
// The names the tests know it by.
using InputLock = DesktopLock;
using ScreenLock = DesktopLock;

}  // namespace driver
