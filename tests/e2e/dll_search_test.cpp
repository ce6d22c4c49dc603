// DLLs planted beside the program and in the folder it starts in: a DLL of
// ours named like each DLL that the program loads late (and like the help
// viewer's control) notes every load of it, and none may be loaded.
#include <windows.h>
#include <psapi.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "tests/support/driver.h"
#include "tests/support/program_test.h"

namespace {

// The DLLs the program loads late, and the help viewer's control.
std::vector<std::string> LateNames() {
  std::vector<std::string> names;
  std::string list = TOLVA_DELAY_LOADED;
  for (size_t at = 0; at <= list.size();) {
    size_t end = std::min(list.find(',', at), list.size());
    names.push_back(list.substr(at, end - at) + ".dll");
    at = end + 1;
  }
  names.push_back("hhctrl.ocx");
  return names;
}

// Those and what they load in turn: the search holds for a DLL's own imports.
std::vector<std::string> PlantedNames() {
  std::vector<std::string> names = LateNames();
  for (const char* dependent : {"winspool.drv", "compstui.dll", "msacm32.dll", "shcore.dll"}) {
    names.push_back(dependent);
  }
  return names;
}

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// The file of each module of `process`, in lower case.
std::vector<std::string> ModuleFiles(HANDLE process) {
  HMODULE modules[512];
  DWORD bytes = 0;
  std::vector<std::string> files;
  if (!EnumProcessModules(process, modules, sizeof modules, &bytes)) {
    return files;
  }
  for (DWORD i = 0; i < bytes / sizeof(HMODULE) && i < 512; ++i) {
    char path[MAX_PATH] = "";
    GetModuleFileNameExA(process, modules[i], path, MAX_PATH);
    files.push_back(Lower(path));
  }
  return files;
}

// Wine's load order for one program, by its file name, while it lives:
// HKCU\Software\Wine\AppDefaults\NAME\DllOverrides.
struct ScopedDllOverrides {
  std::string key;
  ScopedDllOverrides(const std::string& exeName, const std::vector<std::string>& dlls, const char* order)
      : key("Software\\Wine\\AppDefaults\\" + exeName) {
    HKEY k = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, (key + "\\DllOverrides").c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                        &k, nullptr) != ERROR_SUCCESS) {
      return;
    }
    for (const std::string& dll : dlls) {
      RegSetValueExA(k, dll.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(order),
                     static_cast<DWORD>(strlen(order) + 1));
    }
    RegCloseKey(k);
  }
  ~ScopedDllOverrides() { RegDeleteTreeA(HKEY_CURRENT_USER, key.c_str()); }
};

struct PlantedDlls : driver::ProgramTest {};

}  // namespace

TEST_F(PlantedDlls, NoneIsLoadedFromTheProgramsFolderOrTheStartFolder) {
  std::string programDir = driver::Join(dir, "program"), startDir = driver::Join(dir, "start");
  ASSERT_TRUE(CreateDirectoryA(programDir.c_str(), nullptr));
  ASSERT_TRUE(CreateDirectoryA(startDir.c_str(), nullptr));
  const std::string exeName = "Planted Timer.exe";
  std::string exe = driver::Join(programDir, exeName);
  ASSERT_TRUE(CopyFileA(driver::ProgramPath().c_str(), exe.c_str(), FALSE));
  std::string planted = driver::ProgramPath();
  planted = planted.substr(0, planted.rfind('\\') + 1) + "planted.dll";
  std::vector<std::string> dlls;
  for (const std::string& name : PlantedNames()) {
    for (const std::string& folder : {programDir, startDir}) {
      ASSERT_TRUE(CopyFileA(planted.c_str(), driver::Join(folder, name).c_str(), FALSE)) << name;
    }
    dlls.push_back(name.ends_with(".dll") ? name.substr(0, name.size() - 4) : name);  // Wine's key for a .dll
  }
  // Wine takes its own DLL for a system DLL's name even where a file of
  // that name lies first on the search path; Windows takes the file, unless
  // the DLL is one of its known DLLs. Native-first asks Wine for what
  // Windows does. A planted DLL exports nothing, so a program that loaded
  // one would fail at its first call.
  ScopedDllOverrides nativeFirst(exeName, dlls, "native,builtin");

  // A keyboard hotkey makes the hooks watch the session; minimising to the
  // tray and the exit reach the shell; the About box, the open dialog and
  // the help command each load theirs.
  ASSERT_TRUE(driver::WriteText(driver::Join(startDir, "tolvatimer.ini"),
                                "[Hotkeys]\r\nStartStop=6 120 0\r\n[Display]\r\nMinimizeToTray=1\r\n"));
  auto loads = [&] {
    return driver::ReadText(driver::Join(programDir, "planted-loads.txt")) +
           driver::ReadText(driver::Join(startDir, "planted-loads.txt"));
  };
  tolva.program = exe;
  ASSERT_TRUE(driver::Start(&tolva, startDir)) << "planted DLLs loaded:\n" << loads();
  driver::Command(tolva.main, CMD_ABOUT);
  HWND about = driver::FindWindowOf("#32770", tolva.process.dwProcessId, 10000);
  ASSERT_NE(about, nullptr);
  driver::PressDialogButton(about, IDCANCEL);
  ASSERT_TRUE(driver::WaitFor([&] { return !IsWindow(about); }));
  driver::Command(tolva.main, CMD_OPEN_STOPWATCH);
  HWND open = driver::FindWindowOf("#32770", tolva.process.dwProcessId, 10000);
  ASSERT_NE(open, nullptr);
  driver::PressDialogButton(open, IDCANCEL);
  ASSERT_TRUE(driver::WaitFor([&] { return !IsWindow(open); }));
  driver::Command(tolva.main, CMD_HELP);
  driver::Settle(tolva.main);

  char system[MAX_PATH];
  GetSystemDirectoryA(system, MAX_PATH);
  std::vector<std::string> files = ModuleFiles(tolva.process.hProcess);
  std::string reached;
  for (const std::string& name : PlantedNames()) {
    for (const std::string& file : files) {
      if (file.ends_with("\\" + name)) {
        EXPECT_EQ(file, Lower(std::string(system) + "\\" + name));
        reached += name + " ";
      }
    }
  }
  // The program did reach the DLLs it loads late, here all but the shell's,
  // which it may need only at the exit.
  for (const std::string& name : LateNames()) {
    if (name != "shell32.dll") {
      EXPECT_NE(reached.find(name), std::string::npos) << name << " was not loaded; loaded: " << reached;
    }
  }
  EXPECT_TRUE(driver::Close(&tolva));
  EXPECT_EQ(loads(), "");
}
