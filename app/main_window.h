// The main window "qolt_main": creation reads the settings of its owners and
// creates the children; the window procedure routes every message and
// command to the part that does the work.
#pragma once
#include <windows.h>

bool CreateMainWindow();
LRESULT CALLBACK MainWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
