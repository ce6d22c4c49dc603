// Choosing, loading and saving stopwatch files, and the safe replacement of
// a file that saving uses.
#include "results/stopwatch_file_win.h"

#include <commdlg.h>

#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "base/clock_win.h"
#include "base/message.h"
#include "engine/engine.h"
#include "results/journal_win.h"
#include "results/results.h"
#include "results/stopwatch_file.h"

char CurrentStopwatchFile[MAX_PATH] = "";  // empty: no current file

namespace {

constexpr DWORD kWriteChunk = 1u << 20;

// The file's bytes in a buffer of their own (not zero-filled first: the read
// writes all of it). Files too large to be stopwatch files are not read.
bool ReadWholeFile(const char* path, std::unique_ptr<uint8_t[]>* bytes, size_t* size) {
  HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                            nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    return false;
  }
  LARGE_INTEGER length;
  bool ok = GetFileSizeEx(file, &length) && static_cast<ULONGLONG>(length.QuadPart) <= kLargestStopwatchFile;
  if (ok) {
    *size = static_cast<size_t>(length.QuadPart);
    bytes->reset(new (std::nothrow) uint8_t[*size]);  // no memory: the file cannot be read
    DWORD got = 0;
    ok = *bytes != nullptr &&
         (*size == 0 || (ReadFile(file, bytes->get(), static_cast<DWORD>(*size), &got, nullptr) && got == *size));
  }
  CloseHandle(file);
  return ok;
}

bool WriteAll(HANDLE file, const void* data, size_t size) {
  const char* p = static_cast<const char*>(data);
  while (size > 0) {
    DWORD chunk = size < kWriteChunk ? static_cast<DWORD>(size) : kWriteChunk;
    DWORD written = 0;
    if (!WriteFile(file, p, chunk, &written, nullptr) || written != chunk) {
      return false;
    }
    p += chunk;
    size -= chunk;
  }
  return true;
}

// The engine and the results become the file's. The file has been checked as
// a whole before this runs, so nothing here can fail half-way.
void ApplyStopwatchFile(const StopwatchFile& file) {
  const StopwatchHeader& h = file.header;
  // The day of the week and the milliseconds are not stored and keep theirs.
  LocalTime stop = engine.stopLocalTime;
  stop.wHour = h.stopLocalTime.wHour;
  stop.wMinute = h.stopLocalTime.wMinute;
  stop.wSecond = h.stopLocalTime.wSecond;
  stop.wDay = h.stopLocalTime.wDay;
  stop.wMonth = h.stopLocalTime.wMonth;
  stop.wYear = h.stopLocalTime.wYear;
  EngineLoad(EngineRecord{h.mode, h.startTime, StateAfterLoad(h.mode, h.state), h.engineTime, stop});
  // The load's reset empties the list too; emptied here as well, the rows
  // are exactly the file's whatever the reset did.
  ClearResults();
  for (size_t i = 0; i < file.recordCount; ++i) {
    StopwatchRecord rec = StopwatchRecordAt(file, i);
    int row = AddResult(rec.time, rec.hasLocalTime ? &rec.localTime : nullptr, rec.live);
    ResultRecord* r = ResultAt(row);
    if (r != nullptr && rec.commentLength > 0) {
      std::memcpy(r->comment, rec.comment, rec.commentLength);  // at most 127 bytes
      r->comment[rec.commentLength] = '\0';
      SetResultComment(row, r->comment);
    }
  }
}

}  // namespace

bool ChooseStopwatchFile(HWND owner, bool save, char* path) {
  lstrcpynA(path, CurrentStopwatchFile, MAX_PATH);
  OPENFILENAMEA dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner;
  dialog.lpstrFilter = "Tolva Stopwatch files (*.qolt; *.qol)\0*.qolt; *.qol\0All files (*.*)\0*.*\0";
  dialog.lpstrFile = path;
  dialog.nMaxFile = MAX_PATH;
  dialog.lpstrDefExt = "qolt";
  dialog.Flags = save ? OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY : OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
  return save ? GetSaveFileNameA(&dialog) != 0 : GetOpenFileNameA(&dialog) != 0;
}

StopwatchLoadResult LoadStopwatchFile(const char* path) {
  std::unique_ptr<uint8_t[]> bytes;
  size_t size = 0;
  if (!ReadWholeFile(path, &bytes, &size)) {
    return LoadUnreadable;
  }
  StopwatchFile file;
  StopwatchLoadResult result = DecodeStopwatchFile(bytes.get(), size, &file);
  if (result != LoadDone) {
    return result;
  }
  BeginResultsBatch();
  ApplyStopwatchFile(file);
  JournalListSaved();  // the rows are the file's
  EndResultsBatch();
  lstrcpynA(CurrentStopwatchFile, path, MAX_PATH);
  return LoadDone;
}

bool SaveStopwatchFile(const char* path) {
  StopwatchHeader header = HeaderForSave(engine, NowTick(), CurrentLocalTime());
  int n = ResultCount();
  std::vector<StopwatchRecord> records(static_cast<size_t>(n));
  for (int row = 0; row < n; ++row) {
    const ResultRecord* r = ResultAt(row);
    StopwatchRecord& rec = records[row];
    rec.live = static_cast<uint8_t>(r->live);  // the low byte
    rec.time = r->time;
    rec.hasLocalTime = r->hasLocalTime ? 1 : 0;
    rec.localTime = r->localTime;
    rec.comment = r->comment;
    rec.commentLength = static_cast<uint16_t>(strnlen(r->comment, kCommentMax));
  }
  std::vector<uint8_t> bytes;
  EncodeStopwatchFile(header, records.data(), records.size(), &bytes);
  if (!WriteFileReplacing(path, bytes.data(), bytes.size())) {
    return false;
  }
  JournalListSaved();
  lstrcpynA(CurrentStopwatchFile, path, MAX_PATH);
  return true;
}

bool WriteFileReplacing(const char* path, const void* data, size_t size) {
  char full[MAX_PATH];
  char* name = nullptr;
  DWORD length = GetFullPathNameA(path, MAX_PATH, full, &name);
  if (length == 0 || length >= MAX_PATH || name == nullptr) {
    return false;
  }
  // A read-only file is not replaced (a rename over it would succeed on
  // some systems, Wine among them).
  DWORD attributes = GetFileAttributesA(full);
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
    return false;
  }
  // The new bytes go to a file of their own in the same folder (so that the
  // move below is a rename on one volume) and replace the old file only
  // once they are all on disk.
  char folder[MAX_PATH];
  lstrcpynA(folder, full, static_cast<int>(name - full) + 1);
  char temporary[MAX_PATH];
  if (GetTempFileNameA(folder, "qlt", 0, temporary) == 0) {
    return false;
  }
  HANDLE file = CreateFileA(temporary, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  bool ok = file != INVALID_HANDLE_VALUE;
  if (ok) {
    ok = WriteAll(file, data, size) && FlushFileBuffers(file);
    ok = CloseHandle(file) && ok;
  }
  ok = ok && MoveFileExA(temporary, full, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
  if (!ok) {
    DeleteFileA(temporary);
  }
  return ok;
}

bool OpenStopwatch(HWND window) {
  char path[MAX_PATH] = "";
  if (!ChooseStopwatchFile(window, false, path)) {
    return false;
  }
  switch (LoadStopwatchFile(path)) {
    case StopwatchLoadResult::LoadUnreadable:
      ShowStopwatchError(window, "An error has occured while loading");
      break;
    case StopwatchLoadResult::LoadNotStopwatch:
      ShowStopwatchError(window, "This is not a Tolva Stopwatch file");
      break;
    case StopwatchLoadResult::LoadNewerVersion:
      ShowStopwatchError(window, "This file can be read by new versions of Tolva Stopwatch only");
      break;
    case StopwatchLoadResult::LoadDone:
      return true;
  }
  return false;
}

bool SaveStopwatch(HWND window) {
  char path[MAX_PATH] = "";
  if (!ChooseStopwatchFile(window, true, path)) {
    return false;
  }
  if (!SaveStopwatchFile(path)) {
    ShowStopwatchError(window, "An error has occured while saving");
    return false;
  }
  return true;
}
