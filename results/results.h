// The results window "qolt_results" and its list: one row per recorded moment.
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>

#include "base/time_base.h"
#include "base/window_geometry.h"
#include "results/result_rows.h"
#include "results/results_text.h"

extern HWND resultsWindow;  // "qolt_results"; owned by results/results_window.cpp
// Windows XP or later, found when the window is made: only the list's custom
// drawing reads it. Owned by results/results_window.cpp.
extern bool isXpOrLater;

// Start-up: registers the class and creates the hidden window and its list.
void CreateResultsWindow();
// Start-up, once the main window shows: section "ResultsWindowPos" read for
// the window's start. `stored` is the first run's place and size where the
// keys are absent; app/ holds it to the sizes and the screens and places
// the window.
struct ResultsWindowStart {
  StoredWindowRect stored;
  bool shown;
  Point minimum;
  Point firstRunSize;
  Point firstRunPosition;
};
ResultsWindowStart ReadResultsWindowStart();
// Shows it, restored, on top.
void ShowResultsWindow();
// Command 40001, the menu item that is checked while the window shows:
// hides a shown window, shows a hidden one.
void ToggleResultsWindow();
// The exit save: the keys of "ResultsWindowPos" and "ColumnWidth" the user
// changed in this run (the window shown or closed, moved or sized, a column's
// divider dragged). False when a write failed.
bool WriteResultsWindowSettings();

// Appends a row for a recorded moment (`localTime` may be none) and returns
// its index. The first row into an empty list enables the export buttons.
int AddResult(uint64_t time, const LocalTime* localTime, int live);
// Units and gaps of every row again from their times (time format, regional
// settings or the rows changed).
void RecomputeResults();
// The engine's reset: deletes every row and disables the export buttons.
void ClearResults();
int ResultCount();
uint64_t ResultUnits(int row);
ResultRecord* ResultAt(int row);  // null outside the list
// Deletes one row as it is; the caller brings the percentages up to date.
void DeleteResult(int row);
// The reference total of both percentage columns. The percentages are
// worked out when a row is shown, so every row follows it; `count` is kept
// for the callers, which pass the number of rows.
void UpdatePercentages(int count, uint64_t total);
// Around many rows going in at once (a file's): the list is drawn, and its
// last row scrolled into view, once at the end.
void BeginResultsBatch();
void EndResultsBatch();
// Shows a row's new comment (the caller has set the record's `comment`).
void SetResultComment(int row, const char* text);

// The text of a cell as the list shows it: `buffer` (128 characters) or a
// text that lives as long as the row.
const char* ResultCellText(int row, int column, char* buffer);

// Export (the results window's two buttons).
TextBytes ResultsText();  // every row, the shown columns only; no bytes when out of memory
void CopyResultsToClipboard();
void SaveResultsAsText();
bool WriteResultsTextFile(const char* path);
