// The process entry point. The command line is not read.
#include <windows.h>

#include "app/startup.h"

namespace {

// A program run from the Downloads folder finds there whatever was put
// there, a DLL named like a system DLL too: the search for every DLL loaded
// from here on (the delay-loaded ones among them, whose stubs call
// LoadLibraryA) is the system folder alone. Looked up at run time: Windows 7
// without its 2011 loader update lacks the function; there at least the
// current folder leaves the search.
void RestrictDllSearch() {
  using SetDefaultDllDirectoriesFunction = BOOL(WINAPI*)(DWORD);
  HMODULE kernel = GetModuleHandleA("kernel32.dll");
  auto restrict = reinterpret_cast<SetDefaultDllDirectoriesFunction>(
      reinterpret_cast<void*>(GetProcAddress(kernel, "SetDefaultDllDirectories")));
  if (restrict == nullptr || !restrict(LOAD_LIBRARY_SEARCH_SYSTEM32)) {
    SetDllDirectoryA("");
  }
  // Wine's input method support loads ole32 at a window's first activation
  // by a search that ignores the restriction; loaded from the system folder
  // first, that load finds it in memory. On Windows it is a known DLL,
  // always the system's own.
  LoadLibraryExA("ole32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
  RestrictDllSearch();
  return RunTolvaTimer(instance, showCommand);
}
