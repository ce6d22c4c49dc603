// The window titles, the compact-mode tooltip and the title dialog.
#include "app/titles.h"

void CreateTooltip(HWND parent) {}
void UpdateTitle() {}
void ShowTitleDialog(HWND owner) {}
