// The toolbar under the digits (Start/Stop, Reset, "More...") and the
// context menu, the program's only menu.
#pragma once
#include <windows.h>

#include <cstdint>

// Why the context menu is shown.
enum MenuKind : int {
  MenuFromMoreButton = 0,  // TBN_DROPDOWN of "More..."
  MenuFromMouse = 1,       // WM_CONTEXTMENU at a screen point
  MenuFromKeyboard = 2,    // WM_CONTEXTMENU with both coordinates -1
  MenuFromTray = 3,
};

void CreateToolbar(HWND parent);
// After a change of the main window's DPI: the toolbar again at the new
// DPI, in the engine's current button state.
void RescaleToolbar();
// After a change of the system colours: the images again, in place.
void ReloadToolbarImages();
// Centres the toolbar at the bottom of a client area `width` by `height`
// (normal mode only).
void PlaceToolbar(int height, int width);
// `position`: kind 1 the WM_CONTEXTMENU lParam, kind 3 the address of a
// screen POINT, otherwise unused. Returns when the menu has closed.
void ShowContextMenu(HWND window, int kind, LPARAM position);
// The toolbar's uniform button size; 0 by 0 before it exists.
void ToolbarButtonSize(int* width, int* height);

// The engine's view of the toolbar: the Start/Stop button's image and text
// by label index (0 "Start", 1 "Stop"), and a button's enabled state.
void SetStartStopButton(int32_t label);
void EnableToolbarButton(int32_t command, int32_t enabled);

// Menu 109 as it is about to be shown, marks and inserted items in place.
// The caller destroys it; its first pop-up is the menu.
HMENU BuildContextMenu(HWND window, int kind);
