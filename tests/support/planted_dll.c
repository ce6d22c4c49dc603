/* planted.dll: a DLL that the tests put where a program might look for a
   system DLL. When it is loaded it appends its own file name and a line end
   to "planted-loads.txt" beside itself, and does nothing else. */
#include <windows.h>

BOOL WINAPI DllMain(HINSTANCE self, DWORD reason, LPVOID reserved) {
  (void)reserved;
  if (reason != DLL_PROCESS_ATTACH) {
    return TRUE;
  }
  char path[MAX_PATH];
  DWORD n = GetModuleFileNameA(self, path, MAX_PATH);
  if (n == 0 || n >= MAX_PATH) {
    return TRUE;
  }
  char* name = path + n;
  while (name > path && name[-1] != '\\') {
    --name;
  }
  char line[MAX_PATH + 2];
  lstrcpynA(line, name, MAX_PATH);
  lstrcatA(line, "\r\n");
  if (name - path + sizeof "planted-loads.txt" > MAX_PATH) {
    return TRUE;
  }
  lstrcpyA(name, "planted-loads.txt");
  HANDLE file = CreateFileA(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL, OPEN_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, NULL);
  if (file != INVALID_HANDLE_VALUE) {
    DWORD written;
    WriteFile(file, line, (DWORD)lstrlenA(line), &written, NULL);
    CloseHandle(file);
  }
  return TRUE;
}
