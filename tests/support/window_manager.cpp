// X programs run from a Wine test, and openbox's frame of a window.
#include "tests/support/window_manager.h"

#include "tests/support/driver_program.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace driver {

bool UnderWindowManager() {
  const char* wm = std::getenv("TOLVA_WM");
  return wm != nullptr && *wm != '\0';
}

namespace {

std::string ReadWhole(const std::string& path) {
  std::string text;
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    return text;
  }
  char chunk[512];
  DWORD got = 0;
  while (ReadFile(file, chunk, sizeof chunk, &got, nullptr) && got > 0) {
    text.append(chunk, got);
  }
  CloseHandle(file);
  return text;
}

}  // namespace

bool RunUnixProgram(const std::string& program, const std::string& arguments, std::string* output, DWORD timeoutMs) {
  // Wine starts a program named by its Unix path, but hands it neither the
  // standard handles given here nor a process to wait for: a shell writes
  // its output and then its exit code to files in /tmp (Z:\tmp for this
  // side), the code's file renamed into place when complete.
  static int serial = 0;
  char name[64];
  std::snprintf(name, sizeof name, "tolva-x-%lu-%d", GetCurrentProcessId(), ++serial);
  const std::string unixOut = std::string("/tmp/") + name + ".out";
  const std::string unixCode = std::string("/tmp/") + name + ".code";
  const std::string out = std::string("Z:\\tmp\\") + name + ".out";
  const std::string code = std::string("Z:\\tmp\\") + name + ".code";
  std::string commandLine = "/bin/sh -c \"" + program + " " + arguments + " >" + unixOut + " 2>&1; echo $? >" +
                            unixCode + ".part; mv " + unixCode + ".part " + unixCode + "\"";
  std::vector<char> buffer(commandLine.begin(), commandLine.end());
  buffer.push_back('\0');
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessA(nullptr, buffer.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
    return false;
  }
  if (process.hProcess != nullptr) {
    CloseHandle(process.hProcess);
  }
  if (process.hThread != nullptr) {
    CloseHandle(process.hThread);
  }
  bool ended = WaitFor([&] { return GetFileAttributesA(code.c_str()) != INVALID_FILE_ATTRIBUTES; }, timeoutMs);
  int exitCode = ended ? std::atoi(ReadWhole(code).c_str()) : -1;
  if (output != nullptr) {
    *output = ReadWhole(out);
  }
  DeleteFileA(out.c_str());
  DeleteFileA(code.c_str());
  return ended && exitCode == 0;
}

bool Xdotool(const std::string& arguments) {
  return RunUnixProgram("/usr/bin/xdotool", arguments);
}

unsigned long XWindowOf(HWND window) {
  // Wine keeps the X id of a top-level window's own X window in this property.
  return static_cast<unsigned long>(reinterpret_cast<uintptr_t>(GetPropA(window, "__wine_x11_whole_window")));
}

namespace {

// The number after `label` in `text`, or -1.
long NumberAfter(const std::string& text, const char* label) {
  size_t at = text.find(label);
  return at == std::string::npos ? -1 : std::strtol(text.c_str() + at + std::string(label).size(), nullptr, 10);
}

}  // namespace

bool FrameOf(HWND window, WmFrame* frame) {
  unsigned long id = XWindowOf(window);
  if (id == 0) {
    return false;
  }
  char idText[32];
  std::snprintf(idText, sizeof idText, "%lu", id);
  std::string info;
  std::string extents;
  if (!RunUnixProgram("/usr/bin/xwininfo", std::string("-id ") + idText, &info) ||
      !RunUnixProgram("/usr/bin/xprop", std::string("-id ") + idText + " _NET_FRAME_EXTENTS", &extents)) {
    return false;
  }
  long x = NumberAfter(info, "Absolute upper-left X:");
  long y = NumberAfter(info, "Absolute upper-left Y:");
  long width = NumberAfter(info, "Width:");
  long height = NumberAfter(info, "Height:");
  // "_NET_FRAME_EXTENTS(CARDINAL) = left, right, top, bottom"
  size_t at = extents.find('=');
  if (x < 0 || y < 0 || width <= 0 || height <= 0 || at == std::string::npos) {
    return false;
  }
  long left = 0, right = 0, top = 0, bottom = 0;
  if (std::sscanf(extents.c_str() + at + 1, " %ld, %ld, %ld, %ld", &left, &right, &top, &bottom) != 4) {
    return false;
  }
  frame->client = {x, y, x + width, y + height};
  frame->outer = {x - left, y - top, x + width + right, y + height + bottom};
  return true;
}

POINT MaximiseButton(const WmFrame& frame) {
  // Measured on openbox 3.6's default theme: 13-pixel buttons 3 apart, the
  // close button's middle 10 pixels in from the frame's right edge, the
  // title bar's middle 10 pixels below the frame's top.
  return {frame.outer.right - 10 - 16, frame.outer.top + 10};
}

}  // namespace driver
