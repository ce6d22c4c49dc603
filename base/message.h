// The program's one message box, with its fixed titles.
#pragma once
#include <windows.h>

// The program's message box: the title by the icon bits of `flags` from the
// string table, the text a string-table id (below 0x10000) or a printf
// format, owned by the main window's last active pop-up. Returns the button.
int ShowMessage(UINT flags, const char* text, ...);
// The errors of stopwatch files and of the results' text export, owned by
// `owner`, carry the title of the stopwatch program whose files they are:
// "Tolva Stopwatch - Error".
void ShowStopwatchError(HWND owner, const char* text);
