// Choosing, loading and saving stopwatch files.
#pragma once
#include <windows.h>

extern char CurrentStopwatchFile[MAX_PATH]; // empty: no current file; owned by results/stopwatch_file_win.cpp

bool ChooseStopwatchFile(HWND owner, bool save, char* path);
int LoadStopwatchFile(const char* path);
bool SaveStopwatchFile(const char* path);
