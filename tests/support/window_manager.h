// Tests under a real window manager (the harness's TOLVA_WM=openbox): X input
// and queries through xdotool and xprop, run from the Wine test program, and
// the frame that openbox draws around a Wine window.
#pragma once
#include <windows.h>

#include <string>


namespace driver {

// The harness said it started a window manager.
bool UnderWindowManager();

// Runs a program of the machine (a Unix path, such as "/usr/bin/xdotool")
// with `arguments` through /bin/sh (quote with '...') and waits for it; true
// when it exits with 0. What it prints goes to `output` when given.
bool RunUnixProgram(const std::string& program, const std::string& arguments, std::string* output = nullptr,
          DWORD timeoutMs = 10000);
// xdotool with `arguments` ("mousemove --sync 10 20 click 1").
bool Xdotool(const std::string& arguments);

// The X window that Wine made for a top-level window (0 when it has none).
unsigned long XWindowOf(HWND window);

// The window manager's frame around a top-level window, in screen pixels:
// the X window's place and the frame extents the manager publishes.
struct WmFrame {
  RECT client;  // the X window's own rectangle
  RECT outer;   // with the manager's frame
};
bool FrameOf(HWND window, WmFrame* frame);
// The middle of the title bar's maximise button in openbox's default theme
// (Debian's rc.xml: the layout "NLIMC", buttons right-aligned, maximise
// second from the right).
POINT MaximiseButton(const WmFrame& frame);

}  // namespace driver
