// The normal and compact window modes, full-screen, always on top, the
// remembered rectangles of section "WindowPos", snapping to the work area and
// the on-screen check.
#pragma once
#include <windows.h>

#include <cstdint>

#include "base/window_geometry.h"
#include "display/display.h"

extern int32_t Compact;      // 0 normal, else compact (2 read from a file: maximised too)
extern int32_t AlwaysOnTop;  // non-zero: the main window is topmost; owned by app/window_modes.cpp

// Reads section "WindowPos"; the rectangles are made from it by
// KeepStartRectanglesVisible once the toolbar, which sets the normal mode's
// minimum size, exists.
void ReadWindowPos();
// A stored rectangle that cannot be seen (narrower or lower than the
// window's minimum, larger than the system makes a window, or on no
// monitor's work area) starts as on a first run.
void KeepStartRectanglesVisible();
void WriteWindowPos();
void StorePlacement(RECT* rect);
void ApplyPlacement(const RECT* rect, bool show);
void SetCompactMode(int32_t value, bool initial);
// The main window's DPI changed: the remembered rectangle of the mode not
// shown is resized from `oldDpi` to `newDpi`.
void RescaleHiddenModeRect(int32_t oldDpi, int32_t newDpi);
void ToggleCompactMode();
// Full-screen is the compact mode maximised; left, it returns to the mode it
// was entered from (the normal window, or the compact one).
void EnterFullScreen();
void LeaveFullScreen();
void SetAlwaysOnTop(int32_t value, HWND window);
// From the settings file, before the main window exists.
void RestoreAlwaysOnTop(int32_t value);
void LayoutClient(int width, int height);
// Whether the main window keeps its size when the shown text's width
// changes: maximised, or not yet shown.
bool MainWindowKeepsItsSize();
// The display asked for the window to follow its text's new width.
void FollowTextWidth(const TextWidthChange& change);

// The sizes both modes are held to, in pixels: the first run's and the
// minimum tracking size (which follows the toolbar's buttons).
Point FirstRunSize(bool compact);
Point MinimumWindowSize(bool compact);
// The rule of VisibleStartRect over the work areas of the monitors attached
// now; the results window starts by it too.
RECT VisibleOnStart(const StoredWindowRect& stored, Point minimum, Point firstRunSize, Point firstRunPosition);
// Start-up, once the main window shows: the results window where section
// "ResultsWindowPos" puts it, held to be seen.
void ApplyResultsWindowPlacement();

// Message handlers of the main window.
void OnGetMinMaxInfo(MINMAXINFO* info);
void OnWindowPosChanging(HWND window, WINDOWPOS* pos);
bool OnScreenCheck(HWND window);  // false: the window did not move
void AdjustWindowMenu(HWND window);
// Dragging the window by its digits. A press only arms the drag: the
// system's move begins once the pointer moves beyond the drag distance with
// the button held, so a click and a double click stay clicks also under a
// window manager, which takes the pointer for the whole of a move.
void OnDragButtonDown(HWND window);
void OnDragMouseMove(HWND window, WPARAM buttons);
void OnDragButtonUp();
void OnDragCaptureLost();
// Paints the compact window's frame as a raised edge in the program's own
// colours (WM_NCPAINT and WM_NCACTIVATE of a compact window).
void PaintCompactFrame(HWND window);
