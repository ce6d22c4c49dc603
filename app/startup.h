// Start-up, the message loop and the orderly end of the program.
#pragma once
#include <windows.h>

// The whole run: start-up, the message loop, the exit code of WM_QUIT.
int RunTolvaTimer(HINSTANCE instance, int showCommand);

// Writes the settings the program saves; a failed write is reported once.
void SaveSettingsOnExit();
// The same save while Windows ends the session: no message box then.
void SaveSettingsAtSessionEnd();
// Removes the hooks and the tray icon, destroys the windows, ends the loop.
void ExitProgram();
// SaveSettingsOnExit, then ExitProgram.
void CloseProgram();
