// tolvactl: the end-to-end driver as a command for scripts.
//   tolvactl wait CLASS [SECONDS]     wait for a visible window of the class
//   tolvactl command ID               post WM_COMMAND ID to "qolt_main"
//   tolvactl title                    print the main window's title
//   tolvactl start-button             print the screen point "X Y" at the
//                                     middle of the toolbar's Start/Stop
//   tolvactl screenshot FILE.bmp      save the screen
//   tolvactl windows                  print the program's visible top-level
//                                     windows, "CLASS|TITLE" a line
//   tolvactl focus                    print the classes of the program's
//                                     active and focused windows and the
//                                     toolbar's hot button (-1: none)
//   tolvactl digits                   print the text the digits show
//   tolvactl results                  print the number of rows of the
//                                     results list
//   tolvactl close CLASS              post WM_CLOSE to the program's visible
//                                     top-level windows of the class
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
#include <string>

#include "tests/support/driver.h"

namespace {

std::string ClassOf(HWND window) {
  char name[128] = "";
  if (window != nullptr) {
    GetClassNameA(window, name, sizeof name);
  }
  return window != nullptr ? name : "none";
}

int PrintWindows(HWND main) {
  DWORD process = 0;
  GetWindowThreadProcessId(main, &process);
  EnumWindows(
      [](HWND w, LPARAM p) -> BOOL {
        DWORD owner = 0;
        GetWindowThreadProcessId(w, &owner);
        if (owner == static_cast<DWORD>(p) && IsWindowVisible(w)) {
          std::printf("%s|%s\n", ClassOf(w).c_str(), driver::Title(w).c_str());
        }
        return TRUE;
      },
      static_cast<LPARAM>(process));
  return 0;
}

// Posts WM_CLOSE to each visible top-level window of `className` in the
// process of `main`.
int CloseWindows(HWND main, const char* className) {
  struct Target {
    DWORD process;
    const char* className;
  } target{0, className};
  GetWindowThreadProcessId(main, &target.process);
  EnumWindows(
      [](HWND w, LPARAM p) -> BOOL {
        const Target* t = reinterpret_cast<const Target*>(p);
        DWORD owner = 0;
        GetWindowThreadProcessId(w, &owner);
        if (owner == t->process && IsWindowVisible(w) && ClassOf(w) == t->className) {
          PostMessageA(w, WM_CLOSE, 0, 0);
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&target));
  return 0;
}

int PrintFocus(HWND main) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  if (!GetGUIThreadInfo(GetWindowThreadProcessId(main, nullptr), &info)) {
    return 1;
  }
  HWND toolbar = driver::FindChild(main, "ToolbarWindow32");
  long hot = toolbar != nullptr ? static_cast<long>(SendMessageA(toolbar, TB_GETHOTITEM, 0, 0)) : -1;
  std::printf("%s %s %ld\n", ClassOf(info.hwndActive).c_str(), ClassOf(info.hwndFocus).c_str(), hot);
  return 0;
}

}  // namespace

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
  if (argc >= 2 && std::strcmp(argv[1], "windows") == 0) {
    return PrintWindows(main);
  }
  if (argc >= 2 && std::strcmp(argv[1], "focus") == 0) {
    return PrintFocus(main);
  }
  if (argc >= 2 && std::strcmp(argv[1], "digits") == 0) {
    // WM_GETTEXT itself: GetWindowText does not ask a window of another
    // process, and the digits window answers with the shown text.
    char text[64] = "";
    SendMessageTimeoutA(driver::FindChild(main, "qolt_ib"), WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text),
                        SMTO_ABORTIFHUNG, 2000, nullptr);
    std::printf("%s\n", text);
    return 0;
  }
  if (argc >= 2 && std::strcmp(argv[1], "results") == 0) {
    HWND results = driver::FindWindowOf("qolt_results", 0, 2000, false);
    HWND list = results != nullptr ? driver::FindChild(results, "SysListView32") : nullptr;
    std::printf("%ld\n", list != nullptr ? static_cast<long>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0)) : -1L);
    return list != nullptr ? 0 : 1;
  }
  if (argc >= 3 && std::strcmp(argv[1], "close") == 0) {
    return CloseWindows(main, argv[2]);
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
               "windows | focus | digits | digits-size | results | close CLASS\n");
  return 2;
}
