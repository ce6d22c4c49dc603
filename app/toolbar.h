// The toolbar under the digits and the context menu.
#pragma once
#include <windows.h>

void CreateToolbar(HWND parent);
void PlaceToolbar(int height, int width);
void ShowContextMenu(HWND window, int kind, LPARAM position);
void ToolbarButtonSize(int* width, int* height);
