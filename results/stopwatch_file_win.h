// Choosing, loading and saving stopwatch files.
#pragma once
#include <windows.h>

#include <cstddef>

#include "results/stopwatch_file.h"

extern char CurrentStopwatchFile[MAX_PATH];  // empty: no current file; owned by results/stopwatch_file_win.cpp

// The open or save dialog, starting from the current stopwatch file; true
// when the user chose a file, whose full path is then in `path` (MAX_PATH).
bool ChooseStopwatchFile(HWND owner, bool save, char* path);

// Only a file that is sound as a whole (LoadDone) resets the engine and
// replaces the results; otherwise nothing in the program changes.
StopwatchLoadResult LoadStopwatchFile(const char* path);

// Writes the measurement; on success `path` becomes the current stopwatch
// file. A failed save leaves any earlier file at `path` as it was.
bool SaveStopwatchFile(const char* path);

// The commands Open and Save: the dialog, then the load or the save, with a
// message when it failed. True when the current stopwatch file changed.
bool OpenStopwatch(HWND owner);
bool SaveStopwatch(HWND owner);

// Writes `data` to a new file in the folder of `path`, flushes it and only
// then puts it in the place of `path`; false (and `path` untouched) on any
// failure.
bool WriteFileReplacing(const char* path, const void* data, size_t size);
