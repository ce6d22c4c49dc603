// System-wide hotkeys.
#include "hotkeys/hotkeys.h"

void ReadHotkeySettings() {}
void WriteHotkeySettings() {}
void RemoveHotkeyHooks() {}
void ShowHotkeysDialog(HWND owner) {}
