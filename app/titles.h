// The window titles, the compact-mode tooltip and the title dialog.
#pragma once
#include <windows.h>

void CreateTooltip(HWND parent);
void UpdateTitle();
void ShowTitleDialog(HWND owner);
