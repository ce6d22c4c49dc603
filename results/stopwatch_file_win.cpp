// Choosing, loading and saving stopwatch files.
#include "results/stopwatch_file_win.h"

char CurrentStopwatchFile[MAX_PATH] = "";  // empty: no current file

bool ChooseStopwatchFile(HWND owner, bool save, char* path) { return false; }
int LoadStopwatchFile(const char* path) { return 0; }
bool SaveStopwatchFile(const char* path) { return false; }
