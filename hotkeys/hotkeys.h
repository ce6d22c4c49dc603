// System-wide hotkeys: the low-level hooks, the activation hotkey, section
// "Hotkeys" and the hotkeys dialog.
#pragma once
#include <windows.h>

void ReadHotkeySettings();
void WriteHotkeySettings();
void RemoveHotkeyHooks();
void ShowHotkeysDialog(HWND owner);
