// The in-process tests' settings file: a file of their own in the temporary
// folder, named for the test and the process, so that neither a run of
// another test nor the user's own settings can leak into it.
#pragma once
#include <windows.h>

#include "base/settings.h"

// Points SettingsPath at "<temp>NAME-<pid>.ini" and removes what an earlier
// run left there.
inline void UseFreshSettingsFile(const char* name) {
  char dir[MAX_PATH];
  GetTempPathA(MAX_PATH, dir);
  wsprintfA(SettingsPath, "%s%s-%lu.ini", dir, name, GetCurrentProcessId());
  DeleteFileA(SettingsPath);
}
