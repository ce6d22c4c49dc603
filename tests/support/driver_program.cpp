// The program, its folder and files, and its windows: starting and ending
// TolvaTimer.exe, finding its windows, message boxes and tray icons, sending
// it commands, reading its settings file.
#include "tests/support/driver_program.h"

#include "tests/support/window_manager.h"  // RunUnixProgram

#include <commctrl.h>

#include <cstdio>
#include <vector>

namespace driver {

namespace {

std::string ModuleDirectory() {
  char path[MAX_PATH];
  DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string s(path, n);
  return s.substr(0, s.find_last_of("\\/"));
}

void RemoveTree(const std::string& dir) {
  WIN32_FIND_DATAA found;
  HANDLE h = FindFirstFileA(Join(dir, "*").c_str(), &found);
  if (h != INVALID_HANDLE_VALUE) {
    do {
      std::string name = found.cFileName;
      if (name == "." || name == "..") {
        continue;
      }
      std::string path = Join(dir, name);
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        RemoveTree(path);
        RemoveDirectoryA(path.c_str());
      } else {
        SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileA(path.c_str());
      }
    } while (FindNextFileA(h, &found));
    FindClose(h);
  }
}

struct FindContext {
  const char* className;
  DWORD processId;
  bool mustBeVisible;
  HWND found;
};

BOOL CALLBACK FindProc(HWND window, LPARAM param) {
  auto* ctx = reinterpret_cast<FindContext*>(param);
  char name[64];
  if (!GetClassNameA(window, name, sizeof name) || lstrcmpiA(name, ctx->className) != 0) {
    return TRUE;
  }
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  if (ctx->processId != 0 && pid != ctx->processId) {
    return TRUE;
  }
  if (ctx->mustBeVisible && !IsWindowVisible(window)) {
    return TRUE;
  }
  ctx->found = window;
  return FALSE;
}

}  // namespace

std::string Join(const std::string& dir, const std::string& name) {
  return dir + "\\" + name;
}

std::string ProgramPath() {
  return Join(ModuleDirectory(), "TolvaTimer.exe");
}

std::string FreshDirectory(const std::string& name) {
  std::string root = Join(ModuleDirectory(), "e2e-runs");
  CreateDirectoryA(root.c_str(), nullptr);
  std::string dir = Join(root, name);
  CreateDirectoryA(dir.c_str(), nullptr);
  SetFileAttributesA(dir.c_str(), FILE_ATTRIBUTE_NORMAL);
  RemoveTree(dir);
  return dir;
}

HWND FindWindowOf(const char* className, DWORD processId, DWORD timeoutMs, bool mustBeVisible) {
  DWORD start = GetTickCount();
  for (;;) {
    FindContext ctx{className, processId, mustBeVisible, nullptr};
    EnumWindows(FindProc, reinterpret_cast<LPARAM>(&ctx));
    if (ctx.found != nullptr) {
      return ctx.found;
    }
    if (GetTickCount() - start >= timeoutMs) {
      return nullptr;
    }
    Sleep(20);
  }
}

bool Start(Tolva* tolva, const std::string& directory, const std::string& extraArguments, DWORD timeoutMs) {
  std::string commandLine = "\"" + (tolva->program.empty() ? ProgramPath() : tolva->program) + "\"";
  if (!extraArguments.empty()) {
    commandLine += " " + extraArguments;
  }
  std::vector<char> buffer(commandLine.begin(), commandLine.end());
  buffer.push_back('\0');
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  tolva->directory = directory;
  if (!CreateProcessA(nullptr, buffer.data(), nullptr, nullptr, FALSE, 0, nullptr, directory.c_str(), &startup,
                      &tolva->process)) {
    return false;
  }
  // Wait for the main window, or stop at once when the process ends first.
  DWORD start = GetTickCount();
  for (;;) {
    tolva->main = FindWindowOf("qolt_main", tolva->process.dwProcessId, 0);
    if (tolva->main != nullptr) {
      Settle(tolva->main);
      return true;
    }
    if (WaitForSingleObject(tolva->process.hProcess, 20) == WAIT_OBJECT_0 || GetTickCount() - start >= timeoutMs) {
      return false;
    }
  }
}

bool WaitForExit(Tolva* tolva, DWORD timeoutMs, DWORD* exitCode) {
  if (tolva->process.hProcess == nullptr) {
    return true;
  }
  if (WaitForSingleObject(tolva->process.hProcess, timeoutMs) != WAIT_OBJECT_0) {
    return false;
  }
  if (exitCode != nullptr) {
    GetExitCodeProcess(tolva->process.hProcess, exitCode);
  }
  CloseHandle(tolva->process.hProcess);
  CloseHandle(tolva->process.hThread);
  tolva->process = {};
  tolva->main = nullptr;
  return true;
}

bool Close(Tolva* tolva, DWORD timeoutMs) {
  if (tolva->main != nullptr) {
    PostMessageA(tolva->main, WM_CLOSE, 0, 0);
  }
  return WaitForExit(tolva, timeoutMs);
}

void Kill(Tolva* tolva) {
  if (tolva->process.hProcess == nullptr) {
    return;
  }
  if (WaitForSingleObject(tolva->process.hProcess, 0) != WAIT_OBJECT_0) {
    TerminateProcess(tolva->process.hProcess, 99);
    WaitForSingleObject(tolva->process.hProcess, 5000);
  }
  CloseHandle(tolva->process.hProcess);
  CloseHandle(tolva->process.hThread);
  tolva->process = {};
  tolva->main = nullptr;
}

std::string Title(HWND window) {
  char text[512] = {};
  // WM_GETTEXT through SendMessageTimeout: GetWindowText of another
  // process's window would not ask the window itself.
  DWORD_PTR n = 0;
  SendMessageTimeoutA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 5000, &n);
  return text;
}

RECT Rect(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return r;
}

RECT ClientRect(HWND window) {
  RECT r{};
  GetClientRect(window, &r);
  return r;
}

void Settle(HWND window) {
  DWORD_PTR ignored = 0;
  SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &ignored);
}

void Command(HWND window, int id) {
  PostMessageA(window, WM_COMMAND, static_cast<WPARAM>(id), 0);
}

bool WaitUntil(bool (*condition)(void*), void* context, DWORD timeoutMs) {
  DWORD start = GetTickCount();
  while (!condition(context)) {
    if (GetTickCount() - start >= timeoutMs) {
      return false;
    }
    Sleep(10);
  }
  return true;
}

std::string ReadText(const std::string& path) {
  std::string text;
  FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) {
    return text;
  }
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) {
    text.append(buffer, n);
  }
  std::fclose(f);
  return text;
}

bool WriteText(const std::string& path, const std::string& text) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) {
    return false;
  }
  bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  return std::fclose(f) == 0 && ok;
}

IniFile ReadIni(const std::string& path) {
  // A plain reader of the file's text, independent of the profile functions
  // that the program itself uses.
  IniFile ini;
  std::string text = ReadText(path);
  std::string section;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) {
      end = text.size();
    }
    std::string line = text.substr(pos, end - pos);
    pos = end + 1;
    if (!line.empty() && line.back() == '\r') {
      line.pop_back();
    }
    if (line.empty()) {
      continue;
    }
    if (line.front() == '[' && line.back() == ']') {
      section = line.substr(1, line.size() - 2);
      ini[section];
      continue;
    }
    size_t eq = line.find('=');
    if (eq != std::string::npos) {
      ini[section][line.substr(0, eq)] = line.substr(eq + 1);
    }
  }
  return ini;
}

HWND FindMessageBox(DWORD processId, DWORD timeoutMs) {
  return FindWindowOf("#32770", processId, timeoutMs);
}

std::string MessageBoxText(HWND box) {
  // The message text is the static control with id 0xFFFF.
  HWND text = GetDlgItem(box, 0xFFFF);
  return text != nullptr ? Title(text) : std::string();
}

void PressDialogButton(HWND dialog, int id) {
  PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

namespace {

// Runs the Unix chattr on the file, on its path on Wine's Z: drive.
bool Chattr(const char* flag, const std::string& path) {
  std::string unixPath = path;
  if (unixPath.size() > 2 && unixPath[1] == ':') {
    unixPath = unixPath.substr(2);
  }
  for (char& c : unixPath) {
    if (c == '\\') {
      c = '/';
    }
  }
  return RunUnixProgram("/usr/bin/chattr", std::string(flag) + " '" + unixPath + "'");
}

}  // namespace

bool MakeReadOnly(const std::string& path) {
  if (!SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY)) {
    return false;
  }
  // Probing whether a write would still go through is no help: the probe's
  // open leaves the file cached in the wineserver, which then lets later
  // opens through. So make it immutable whenever chattr is at hand.
  Chattr("+i", path);
  return true;
}

void MakeWritable(const std::string& path) {
  Chattr("-i", path);
  SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
}

HWND FindChild(HWND parent, const char* className) {
  return FindWindowExA(parent, nullptr, className, nullptr);
}

void CommandAt(HWND window, int id, DWORD* before, DWORD* after) {
  DWORD start = GetTickCount();
  while (GetTickCount() == start) {
    Sleep(0);
  }
  *before = GetTickCount();
  Command(window, id);
  *after = GetTickCount();
}

HWND TrayWindow(DWORD timeoutMs) {
  return FindWindowOf("__winex11_standalone_tray", 0, timeoutMs);
}

std::vector<HWND> TrayIconWindows() {
  std::vector<HWND> icons;
  HWND tray = TrayWindow(0);
  for (HWND child = tray != nullptr ? GetWindow(tray, GW_CHILD) : nullptr; child != nullptr;
       child = GetWindow(child, GW_HWNDNEXT)) {
    char name[64];
    if (GetClassNameA(child, name, sizeof name) && lstrcmpiA(name, "__winex11_tray_icon") == 0 &&
        IsWindowVisible(child)) {
      icons.push_back(child);
    }
  }
  return icons;
}

namespace {

// The tooltips that may hold an icon's tip: a tooltip created for a child
// window is owned by that window's top-level window.
struct TooltipSearch {
  HWND owner;
  std::vector<HWND> found;
};

BOOL CALLBACK FindTooltipProc(HWND window, LPARAM param) {
  auto* search = reinterpret_cast<TooltipSearch*>(param);
  char name[64];
  if (GetWindow(window, GW_OWNER) == search->owner && GetClassNameA(window, name, sizeof name) &&
      lstrcmpiA(name, TOOLTIPS_CLASSA) == 0) {
    search->found.push_back(window);
  }
  return TRUE;
}

// Memory in the process of `window`, for a message whose pointers that
// process follows as its own: the request and its buffers are placed there.
class RemoteMemory {
 public:
  RemoteMemory(HWND window, size_t bytes) {
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    process_ = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
    if (process_ != nullptr) {
      at_ = static_cast<char*>(VirtualAllocEx(process_, nullptr, bytes, MEM_COMMIT, PAGE_READWRITE));
    }
  }
  ~RemoteMemory() {
    if (at_ != nullptr) {
      VirtualFreeEx(process_, at_, 0, MEM_RELEASE);
    }
    if (process_ != nullptr) {
      CloseHandle(process_);
    }
  }
  RemoteMemory(const RemoteMemory&) = delete;
  RemoteMemory& operator=(const RemoteMemory&) = delete;

  char* at() const { return at_; }  // null when the memory could not be had
  void Write(size_t offset, const void* data, size_t size) const {
    WriteProcessMemory(process_, at_ + offset, data, size, nullptr);
  }
  void Read(size_t offset, void* data, size_t size) const { ReadProcessMemory(process_, at_ + offset, data, size, nullptr); }

 private:
  HANDLE process_ = nullptr;
  char* at_ = nullptr;
};

// Asks `tooltip`, in the tray's process, for the text of the tool `icon`.
std::string ToolText(HWND tooltip, HWND icon) {
  constexpr size_t kChars = 1024;
  RemoteMemory remote(tooltip, sizeof(TTTOOLINFOW) + kChars * sizeof(WCHAR));
  if (remote.at() == nullptr) {
    return std::string();
  }
  TTTOOLINFOW info{};
  info.cbSize = sizeof info;
  info.hwnd = icon;
  info.uId = reinterpret_cast<UINT_PTR>(icon);
  info.lpszText = reinterpret_cast<WCHAR*>(remote.at() + sizeof info);
  std::vector<WCHAR> text(kChars, 0);
  remote.Write(0, &info, sizeof info);
  remote.Write(sizeof info, text.data(), kChars * sizeof(WCHAR));
  DWORD_PTR ignored = 0;
  SendMessageTimeoutW(tooltip, TTM_GETTEXTW, kChars, reinterpret_cast<LPARAM>(remote.at()), SMTO_ABORTIFHUNG, 5000,
                      &ignored);
  remote.Read(sizeof info, text.data(), (kChars - 1) * sizeof(WCHAR));
  std::vector<char> narrow(kChars * 2, '\0');
  WideCharToMultiByte(CP_ACP, 0, text.data(), -1, narrow.data(), static_cast<int>(narrow.size()) - 1, nullptr,
                      nullptr);
  return narrow.data();
}

}  // namespace

std::string TrayIconTip(HWND icon) {
  for (HWND owner : {icon, GetAncestor(icon, GA_ROOT)}) {
    TooltipSearch search{owner, {}};
    EnumWindows(FindTooltipProc, reinterpret_cast<LPARAM>(&search));
    for (HWND tooltip : search.found) {
      std::string tip = ToolText(tooltip, icon);
      if (!tip.empty()) {
        return tip;
      }
    }
  }
  return std::string();
}

namespace {

struct ModalStep {
  const char* caption;
  const std::function<void(HWND)>* step;
  UINT_PTR timer;
};
ModalStep* modalStep = nullptr;  // the one WithModalDialog in progress

BOOL CALLBACK FindThreadDialog(HWND window, LPARAM found) {
  char name[16];
  char title[128];
  if (IsWindowVisible(window) && GetClassNameA(window, name, sizeof name) && lstrcmpA(name, "#32770") == 0 &&
      (modalStep->caption == nullptr ||
       (GetWindowTextA(window, title, sizeof title) && lstrcmpA(title, modalStep->caption) == 0))) {
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
  }
  return TRUE;
}

void CALLBACK ModalTimer(HWND, UINT, UINT_PTR, DWORD) {
  HWND dialog = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), FindThreadDialog, reinterpret_cast<LPARAM>(&dialog));
  if (dialog != nullptr) {
    KillTimer(nullptr, modalStep->timer);
    (*modalStep->step)(dialog);
  }
}

}  // namespace

void WithModalDialog(const char* caption, const std::function<void(HWND)>& step, const std::function<void()>& open) {
  ModalStep current{caption, &step, 0};
  modalStep = &current;
  current.timer = SetTimer(nullptr, 0, 50, ModalTimer);
  open();
  KillTimer(nullptr, current.timer);
  modalStep = nullptr;
}

std::string TextOfMessageBox(const char* caption, const std::function<void()>& open) {
  std::string text;
  WithModalDialog(
      caption,
      [&](HWND box) {
        text = MessageBoxText(box);
        PressDialogButton(box, IDOK);
      },
      open);
  return text;
}

RECT ListItemRect(HWND list, int row) {
  RECT bounds{};
  bounds.left = LVIR_BOUNDS;
  RemoteMemory remote(list, sizeof bounds);
  if (remote.at() != nullptr) {
    remote.Write(0, &bounds, sizeof bounds);
    DWORD_PTR ignored = 0;
    SendMessageTimeoutA(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(remote.at()),
                        SMTO_ABORTIFHUNG, 5000, &ignored);
    remote.Read(0, &bounds, sizeof bounds);
  }
  return bounds;
}

}  // namespace driver
