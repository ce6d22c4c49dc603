// The process-wide state that start-up prepares and every window shares:
// the shared window handles, the icons and the start stamp. The instance and
// the main window's handle are base/handles.h's.
#pragma once
#include <windows.h>

#include <cstdint>

#include "base/time_base.h"

struct AppState {
  HWND resultsWindow;          // "qolt_results", owned by results/
  HWND transparencyDialog;     // modeless, null while closed; owned by display/
  HWND toolbar;                // child of the main window; app/toolbar.cpp
  HWND digitsWindow;           // "qolt_ib"; display/
  HWND tooltip;                // compact-mode tip; app/titles.cpp
  int32_t dpi;                 // the main window's DPI; app/main_window.cpp
  HICON largeIcon;             // class icon of the main and results windows
  HICON smallIcon;             // the tray icon
  bool isXpOrLater;            // only the results list's custom drawing reads it
  EventStamp startupStamp;     // taken first thing; starts the clock mode
  char helpFilePath[MAX_PATH]; // the program's path with ".chm"
};

extern AppState app;  // owned by app/startup.cpp
