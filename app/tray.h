// The notification-area icon.
#pragma once
#include <windows.h>
#include <cstdint>

extern int32_t MinimizeToTray; // "Display"/"MinimizeToTray"; owned by app/tray.cpp

void HideInTray();
void TrayCallback(LPARAM event);
void RemoveTrayIcon();
void RestoreFromTray();
