// The notification-area icon.
#include "app/tray.h"

int32_t MinimizeToTray = 0;  // "Display"/"MinimizeToTray"

void HideInTray() {}
void TrayCallback(LPARAM event) {}
void RemoveTrayIcon() {}
void RestoreFromTray() {}
