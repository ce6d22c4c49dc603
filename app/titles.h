// The window titles, the compact-mode tooltip over the digits and the title
// dialog.
#pragma once
#include <windows.h>

#include <cstdint>

enum TitleMode : int32_t {
  TitleFromFile = 0,   // the current stopwatch file's name
  TitleCustom = 1,     // customTitle
};

extern int32_t titleMode;      // starts TitleFromFile, not saved; owned by app/titles.cpp
extern char customTitle[128];  // starts empty, not saved; owned by app/titles.cpp

void CreateTooltip(HWND parent);
// The main window's end: the tip goes with it.
void DestroyTooltip();
// A click on the compact window hides a tip that is showing.
void HideShownTip();
// Both titles and the tip: "name - Tolva Timer" and that plus " / Results".
void UpdateTitle();
// Dialog 123 (command 40022).
void ShowTitleDialog(HWND owner);
