// Help through the HTML Help viewer, loaded at run time (no import library),
// and the web help pages.
#include "help/help.h"

#include <htmlhelp.h>
#include <shellapi.h>

#include <cstdio>
#include <cstring>

#include "base/worker_thread.h"
#include "help/help_path.h"
#include "help/web_address.h"

HtmlHelpEntry htmlHelp{};
char helpFilePath[MAX_PATH] = "";

void BuildHelpFilePath() {
  // Without the path helpers' DLL, which nothing else at start-up needs.
  char program[MAX_PATH];
  DWORD n = GetModuleFileNameA(nullptr, program, MAX_PATH);
  program[n < MAX_PATH ? n : MAX_PATH - 1] = '\0';
  HelpPathBesideProgram(program, helpFilePath, MAX_PATH);
}

namespace {

// The HTML Help control's class; its InprocServer32 names the installed file.
constexpr char kHtmlHelpControlKey[] = "CLSID\\{ADB880A6-D8FF-11CF-9377-00AA003B7A11}\\InprocServer32";
constexpr WORD kHtmlHelpOrdinal = 14;  // HtmlHelpA

WorkerThread helpWorker{};  // owned by this file, on the interface thread

void ShellOpenAddress(const char* address) {
  // Deliberately unchecked: a browser that cannot start reports nothing.
  ShellExecuteA(nullptr, "open", address, nullptr, nullptr, SW_SHOWNORMAL);
}

void OpenRequestedAddress(const WorkRequest& request) { shellOpen(request.text); }

void HandAddressToWorker(const char* address) {
  WorkRequest request{OpenRequestedAddress, nullptr, 0, 0, 0, {}};
  if (lstrlenA(address) >= kWorkTextSize) {
    return;  // a cut address would open another page
  }
  lstrcpynA(request.text, address, kWorkTextSize);
  HandToWorker(helpWorker, request);  // no thread, no page: as a shell that failed
}

HMODULE LoadLibraryPath(const char* path) { return LoadLibraryA(path); }

// The control's registered file, with environment variables expanded for a
// REG_EXPAND_SZ value. False when there is none or it does not fit.
bool ReadRegisteredControlPath(char (&path)[MAX_PATH]) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CLASSES_ROOT, kHtmlHelpControlKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) {
    return false;
  }
  char value[MAX_PATH + 1] = {};
  DWORD type = 0;
  DWORD size = MAX_PATH;  // the registry need not store a terminator: keep one spare
  LONG status = RegQueryValueExA(key, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(value), &size);
  RegCloseKey(key);
  if (status != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) {
    return false;
  }
  value[size] = '\0';  // size <= MAX_PATH here
  if (type == REG_EXPAND_SZ) {
    DWORD needed = ExpandEnvironmentStringsA(value, path, MAX_PATH);
    return needed != 0 && needed <= MAX_PATH;
  }
  lstrcpynA(path, value, MAX_PATH);
  return path[0] != '\0';
}

// "hhctrl.ocx" in the system folder; false when the path does not fit.
bool SystemHelpControlPath(char (&path)[MAX_PATH]) {
  constexpr char kName[] = "\\hhctrl.ocx";
  UINT length = GetSystemDirectoryA(path, MAX_PATH);
  if (length == 0 || length + sizeof kName > MAX_PATH) {
    return false;
  }
  lstrcpynA(path + length, kName, static_cast<int>(MAX_PATH - length));
  return true;
}

}  // namespace

void (*OpenAddress)(const char* address) = HandAddressToWorker;
void (*shellOpen)(const char* address) = ShellOpenAddress;
HMODULE (*LoadHelpModule)(const char* path) = LoadLibraryPath;

HWND CallHtmlHelp(HWND owner, const char* file, UINT command, DWORD_PTR data) {
  if (htmlHelp.failed) {
    return nullptr;
  }
  if (htmlHelp.module == nullptr) {
    char path[MAX_PATH];
    if (ReadRegisteredControlPath(path)) {
      htmlHelp.module = LoadHelpModule(path);
    }
    // Never by its bare name: the search would try the program's folder
    // before the system's where the process may not restrict it.
    if (htmlHelp.module == nullptr && SystemHelpControlPath(path)) {
      htmlHelp.module = LoadHelpModule(path);
    }
    if (htmlHelp.module == nullptr) {
      htmlHelp.failed = true;
      return nullptr;
    }
  }
  if (htmlHelp.entry == nullptr) {
    htmlHelp.entry = reinterpret_cast<HtmlHelpFunction>(
        GetProcAddress(htmlHelp.module, MAKEINTRESOURCEA(kHtmlHelpOrdinal)));
    if (htmlHelp.entry == nullptr) {
      htmlHelp.failed = true;
      return nullptr;
    }
  }
  return htmlHelp.entry(owner, file, command, data);
}

void ShowContextHelp(int topic, const char* windowType) {
  if (windowType == nullptr) {
    return;
  }
  // Room for a path of 259 characters, the ">" and the longer type name.
  char target[MAX_PATH + sizeof kHelpWindowContext];
  std::snprintf(target, sizeof target, "%s>%s", helpFilePath, windowType);
  // The help window belongs to no window of ours; the result is not
  // examined: the viewer reports a missing file or topic its own way.
  CallHtmlHelp(nullptr, target, HH_HELP_CONTEXT, static_cast<DWORD_PTR>(topic));
}

void CloseHelpWindows() {
  // Only a viewer that was loaded can have windows; none is loaded for this.
  if (htmlHelp.entry != nullptr) {
    htmlHelp.entry(nullptr, nullptr, HH_CLOSE_ALL, 0);
  }
}

void ShowHelpContents() { ShowContextHelp(HELP_TOPIC_CONTENTS, kHelpWindowMain); }

void ShowWindowHelp(int topic, const char* windowType, const char* webPage) {
  // The file is looked for at each request: it may be put beside the
  // program, or taken away, while the program runs.
  DWORD attributes = GetFileAttributesA(helpFilePath);
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
    ShowContextHelp(topic, windowType);
  } else {
    OpenWebHelp(webPage);
  }
}

void OpenWebHelp(const char* page) {
  if (!IsWebHelpPage(page)) {
    return;
  }
  char address[512];
  if (BuildSiteAddress(page, address, sizeof address)) {
    OpenAddress(address);
  }
}

void EndHelpWorker() {
  constexpr DWORD kLongestExitWaitMs = 3000;
  EndWorker(helpWorker, kLongestExitWaitMs);
}
