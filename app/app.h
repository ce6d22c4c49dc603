// The handles app/ owns: the toolbar, the compact-mode tip, the icons, the
// main window's DPI and the start stamp. The instance and the main window's
// handle are base/handles.h's; every other window is its folder's.
#pragma once
#include <windows.h>

#include <cstdint>

#include "base/time_base.h"

struct AppState {
  HWND toolbar;                // child of the main window; app/toolbar.cpp
  HWND tooltip;                // compact-mode tip; app/titles.cpp
  int32_t dpi;                 // the main window's DPI; app/main_window.cpp
  HICON largeIcon;             // class icon of the main and results windows
  HICON smallIcon;             // the tray icon
  EventStamp startupStamp;     // taken first thing; starts the clock mode
};

extern AppState app;  // owned by app/startup.cpp
