// The instance every resource is loaded from and the main window's handle,
// which windows of every folder own their pop-ups by and post to. Set by
// app/ (the instance at start-up, the handle while the main window lives);
// read everywhere else.
#pragma once
#include <windows.h>

HINSTANCE ProgramInstance();
HWND MainWindowHandle();  // null before the main window exists and after it is gone

void SetProgramInstance(HINSTANCE instance);  // app/startup.cpp
void SetMainWindowHandle(HWND window);        // app/main_window.cpp
