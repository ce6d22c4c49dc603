// The toolbar under the digits and the context menu.
#include "app/toolbar.h"

void CreateToolbar(HWND parent) {}
void PlaceToolbar(int height, int width) {}
void ShowContextMenu(HWND window, int kind, LPARAM position) {}
void ToolbarButtonSize(int* width, int* height) {}
