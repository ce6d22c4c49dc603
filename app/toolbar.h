// The toolbar under the digits (Start/Stop, Snap, Reset, "More...") and
// the context menu, the program's only menu. On the toolbar Left and Right
// move between the buttons that can be pressed, Space and Enter press one.
#pragma once
#include <windows.h>

#include <commctrl.h>

#include <cstdint>

// Why the context menu is shown.
enum class MenuKind {
  MoreButton,  // TBN_DROPDOWN of "More..."
  Mouse,       // WM_CONTEXTMENU at a screen point
  Keyboard,    // WM_CONTEXTMENU with both coordinates -1
  Tray,
};

void CreateToolbar(HWND parent);
// The exit, once the toolbar is destroyed: the font made for it goes too.
void ReleaseToolbarFont();
// After a change of the main window's DPI: the toolbar again at the new
// DPI, in the engine's current button state.
void RescaleToolbar();
// After a change of the system colours: the images again, in place, and
// those of disabled buttons for the new scheme.
void ReloadToolbarImages();
// NM_CUSTOMDRAW from the toolbar: disabled buttons in the colour scheme's
// look (base/colour_scheme.h).
LRESULT OnToolbarCustomDraw(NMTBCUSTOMDRAW* draw);
// Centres the toolbar at the bottom of a client area `width` by `height`
// (normal mode only).
void PlaceToolbar(int width, int height);
// `position`: for Mouse the WM_CONTEXTMENU lParam, for Tray the address of
// a screen POINT, otherwise unused. Returns when the menu has closed.
void ShowContextMenu(HWND window, MenuKind kind, LPARAM position);
// The toolbar's uniform button size; 0 by 0 before it exists.
void ToolbarButtonSize(int* width, int* height);

// The engine's view of the toolbar: the Start/Stop button's image and text
// by label index (0 "Start", 1 "Stop"), and a button's enabled state.
void SetStartStopButton(int32_t label);
void EnableToolbarButton(int32_t command, int32_t enabled);

// The keyboard focus to the Start/Stop button (the first button that can be
// pressed) where the toolbar shows, else to the main window itself.
void FocusToolbar();

// Menu 109 as it is about to be shown, marks and inserted items in place.
// The caller destroys it; its first pop-up is the menu.
HMENU BuildContextMenu(HWND window, MenuKind kind);
