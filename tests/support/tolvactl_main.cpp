// tolvactl: the end-to-end driver as a command for scripts.
//   tolvactl wait CLASS [SECONDS]     wait for a visible window of the class
//   tolvactl command ID               post WM_COMMAND ID to "qolt_main"
//   tolvactl title                    print the main window's title
//   tolvactl start-button             print the screen point "X Y" at the
//                                     middle of the toolbar's Start/Stop
//   tolvactl screenshot FILE.bmp      save the screen
//   tolvactl window                   print the main window's rectangle
//                                     "LEFT TOP RIGHT BOTTOM", then
//                                     "zoomed" or "restored" and
//                                     "caption" or "compact"
//   tolvactl digits-size              print the digits window's client
//                                     size "WIDTH HEIGHT"
#include <windows.h>

#include <commctrl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "tests/support/driver.h"

int main(int argc, char** argv) {
  if (argc >= 3 && std::strcmp(argv[1], "wait") == 0) {
    DWORD seconds = argc >= 4 ? std::strtoul(argv[3], nullptr, 10) : 30;
    HWND w = driver::FindWindowOf(argv[2], 0, seconds * 1000);
    if (w != nullptr) {
      driver::Settle(w);
    }
    return w != nullptr ? 0 : 1;
  }
  HWND main = driver::FindWindowOf("qolt_main", 0, 5000, false);
  if (main == nullptr) {
    std::fprintf(stderr, "tolvactl: no qolt_main window\n");
    return 1;
  }
  if (argc >= 3 && std::strcmp(argv[1], "command") == 0) {
    PostMessageA(main, WM_COMMAND, std::strtoul(argv[2], nullptr, 10), 0);
    return 0;
  }
  if (argc >= 2 && std::strcmp(argv[1], "title") == 0) {
    std::printf("%s\n", driver::Title(main).c_str());
    return 0;
  }
  if (argc >= 2 && std::strcmp(argv[1], "start-button") == 0) {
    // Start/Stop is the toolbar's first button; the button size is a plain
    // value, so it can be asked for across processes.
    HWND toolbar = driver::FindChild(main, "ToolbarWindow32");
    if (toolbar == nullptr) {
      return 1;
    }
    DWORD size = static_cast<DWORD>(SendMessageA(toolbar, TB_GETBUTTONSIZE, 0, 0));
    RECT r = driver::Rect(toolbar);
    std::printf("%ld %ld\n", r.left + LOWORD(size) / 2, r.top + HIWORD(size) / 2);
    return 0;
  }
  if (argc >= 2 && std::strcmp(argv[1], "window") == 0) {
    RECT r = driver::Rect(main);
    bool caption = (GetWindowLongPtrA(main, GWL_STYLE) & WS_CAPTION) == WS_CAPTION;
    std::printf("%ld %ld %ld %ld %s %s\n", r.left, r.top, r.right, r.bottom, IsZoomed(main) ? "zoomed" : "restored",
                caption ? "caption" : "compact");
    return 0;
  }
  if (argc >= 3 && std::strcmp(argv[1], "screenshot") == 0) {
    return driver::Screenshot(argv[2]) ? 0 : 1;
  }
  if (argc >= 2 && std::strcmp(argv[1], "digits-size") == 0) {
    HWND digits = driver::FindChild(main, "qolt_ib");
    RECT r{};
    if (digits == nullptr || !GetClientRect(digits, &r)) {
      return 1;
    }
    std::printf("%ld %ld\n", r.right, r.bottom);
    return 0;
  }
  std::fprintf(stderr,
               "usage: tolvactl wait CLASS [SECONDS] | command ID | title | start-button | window | screenshot FILE | "
               "digits-size\n");
  return 2;
}
