// The notification-area icon that stands for the main window while it is
// minimised with "Minimi&ze to tray" on: its tip, its menu, the way back.
#pragma once
#include <windows.h>
#include <shellapi.h>

#include <cstddef>
#include <cstdint>

extern int32_t MinimizeToTray;    // "Display"/"MinimizeToTray"; owned by app/tray.cpp
void SetMinimizeToTray(int32_t value);  // from the settings file
extern NOTIFYICONDATAA trayIcon;  // the record last handed to the shell; owned by app/tray.cpp

void HideInTray();
// The icon's callback message: `icon` the identifier it was added with,
// `event` what happened. Any program can post the message; it does nothing
// unless the program's icon is shown and named.
constexpr UINT kTrayIconId = 1;
void TrayCallback(WPARAM icon, LPARAM event);
void UpdateTrayTip();
void RemoveTrayIcon();
// Brings the window back from the tray (or the taskbar) and to the front.
// A minimised or hidden window is shown at once and restored 100 ms later by
// a timer, without waiting; `then`, the rest of a command that needs the
// window restored, runs once it is. A window already shown is raised and
// `then` runs at once.
void RestoreFromTray(void (*then)() = nullptr);
// True for the message the shell broadcasts when it (re)starts; the icon,
// if one was shown, is then added again. The main window offers every
// message it does not handle itself.
bool HandleTaskbarCreated(UINT message);

// "time :: title" into `tip` of `size` bytes, cut after the last whole
// character of `codePage` that fits.
void FormatTrayTip(char* tip, size_t size, const char* time, const char* title, UINT codePage);
