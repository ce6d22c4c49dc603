// The results export: the list as text on the clipboard or in a text file.
#include <windows.h>

#include <commdlg.h>

#include <cstring>

#include "base/handles.h"
#include "base/message.h"
#include "results/results.h"
#include "results/stopwatch_file_win.h"

namespace {

char textFileName[MAX_PATH] = "";  // the last name chosen, offered again; owned here

}  // namespace

void CopyResultsToClipboard() {
  // A text that found no memory leaves the clipboard as it was.
  TextBytes text = ResultsText();
  if (!text.bytes) {
    return;
  }
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size + 1);
  if (block == nullptr) {
    return;
  }
  std::memcpy(GlobalLock(block), text.bytes.get(), text.size + 1);
  GlobalUnlock(block);
  // A clipboard that cannot be opened stays as it was; nothing is reported.
  if (!OpenClipboard(MainWindowHandle())) {
    GlobalFree(block);
    return;
  }
  EmptyClipboard();
  if (SetClipboardData(CF_TEXT, block) == nullptr) {
    GlobalFree(block);  // the clipboard took it only on success
  }
  CloseClipboard();
}

bool WriteResultsTextFile(const char* path) {
  // Without memory for the text nothing is written, and the user hears of it.
  TextBytes text = ResultsText();
  return text.bytes && WriteFileReplacing(path, text.bytes.get(), text.size);
}

void SaveResultsAsText() {
  OPENFILENAMEA dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = resultsWindow;
  dialog.lpstrFilter = "Text files (*.txt)\0*.txt\0All files (*.*)\0*.*\0";
  dialog.lpstrFile = textFileName;
  dialog.nMaxFile = MAX_PATH;
  dialog.lpstrDefExt = "txt";
  dialog.Flags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY;
  if (!GetSaveFileNameA(&dialog)) {
    return;
  }
  if (!WriteResultsTextFile(textFileName)) {
    ShowStopwatchError(resultsWindow, "An error has occured while saving");
  }
}
