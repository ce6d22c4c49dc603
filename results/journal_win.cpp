// The recovery journal's file: one handle held for the whole run, records
// appended at its end and flushed, and the rows it gives back at start.
#include "results/journal_win.h"

#include <windows.h>

#include <vector>

#include "base/message.h"
#include "base/settings.h"
#include "engine/engine.h"
#include "results/journal.h"
#include "results/results.h"

namespace {

struct Journal {
  HANDLE file = INVALID_HANDLE_VALUE;  // open for the whole run; none when it could not be had
  char path[MAX_PATH];
  JournalReplay found;       // what the last run left, until the question is answered
  bool replaying;            // the rows are being put back: their changes are in the file already
  bool wholeListDue;         // the list was saved: the next change writes all of it
  bool batch;                // rows go in many at once: the list is written when they are in
  bool batchChanged;         // the list changed since the batch began
  std::vector<uint8_t> pending;  // records not yet written
};

Journal journal;  // owned by results/journal_win.cpp

constexpr char kJournalName[] = "tolvatimer.journal";

bool Active() { return journal.file != INVALID_HANDLE_VALUE && !journal.replaying; }

JournalBasis CurrentBasis() { return {engine.mode, engine.startTime}; }

// "tolvatimer.journal" in the settings file's folder.
bool BuildJournalPath() {
  const char* slash = nullptr;
  for (const char* p = SettingsPath; *p != '\0'; ++p) {
    if (*p == '\\' || *p == '/') {
      slash = p;
    }
  }
  size_t folder = slash != nullptr ? static_cast<size_t>(slash - SettingsPath + 1) : 0;
  if (folder + sizeof kJournalName > MAX_PATH) {
    return false;
  }
  lstrcpynA(journal.path, SettingsPath, static_cast<int>(folder) + 1);
  lstrcpynA(journal.path + folder, kJournalName, static_cast<int>(MAX_PATH - folder));
  return true;
}

bool WriteAll(const uint8_t* data, size_t size) {
  while (size > 0) {
    DWORD chunk = size < (1u << 20) ? static_cast<DWORD>(size) : (1u << 20);
    DWORD written = 0;
    if (!WriteFile(journal.file, data, chunk, &written, nullptr) || written != chunk) {
      return false;
    }
    data += chunk;
    size -= chunk;
  }
  return true;
}

// Cuts the file to `size` bytes; writing goes on from there.
void TruncateAt(size_t size) {
  LARGE_INTEGER at;
  at.QuadPart = static_cast<LONGLONG>(size);
  SetFilePointerEx(journal.file, at, nullptr, FILE_BEGIN);
  SetEndOfFile(journal.file);
}

// Writes what is pending at the end of the file and flushes it: on the disk
// before the change is shown. A failed write is not reported: the list
// itself is unharmed, and a later start reads what did reach the disk.
void WritePending() {
  if (journal.pending.empty()) {
    return;
  }
  WriteAll(journal.pending.data(), journal.pending.size());
  FlushFileBuffers(journal.file);
  journal.pending.clear();
}

// The file becomes the list as it is now: its header and a record for each
// row and each comment.
void WriteWholeList() {
  journal.pending.clear();
  AppendJournalHeader(&journal.pending);
  JournalBasis basis = CurrentBasis();
  int n = ResultCount();
  for (int row = 0; row < n; ++row) {
    const ResultRecord* r = ResultAt(row);
    AppendJournalAdd(&journal.pending, basis, r->live, r->time, r->hasLocalTime ? &r->localTime : nullptr);
    if (r->comment[0] != '\0') {
      AppendJournalComment(&journal.pending, static_cast<uint32_t>(row), r->comment);
    }
  }
  TruncateAt(0);
  WritePending();
  journal.pending.shrink_to_fit();  // a long list's bytes are not kept
  journal.wholeListDue = false;
}

// Whether a change is to be written as a record of its own: not in a batch,
// which writes the whole list at its end, and not when the whole list is due.
bool RecordWanted() {
  if (journal.batch) {
    journal.batchChanged = true;
    return false;
  }
  if (journal.wholeListDue) {
    WriteWholeList();  // the change is in it
    return false;
  }
  return true;
}

// The whole file as it is now, from its start.
std::vector<uint8_t> ReadAll() {
  std::vector<uint8_t> bytes;
  LARGE_INTEGER size;
  if (!GetFileSizeEx(journal.file, &size) || size.QuadPart <= 0 || size.QuadPart > (LONGLONG{1} << 30)) {
    return bytes;
  }
  LARGE_INTEGER start{};
  SetFilePointerEx(journal.file, start, nullptr, FILE_BEGIN);
  bytes.resize(static_cast<size_t>(size.QuadPart));
  DWORD got = 0;
  if (!ReadFile(journal.file, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr)) {
    got = 0;
  }
  bytes.resize(got);
  LARGE_INTEGER end{};
  SetFilePointerEx(journal.file, end, nullptr, FILE_END);
  return bytes;
}

// Rows of another mode, or of a countdown from another start, than the
// engine's now would show other gaps and percentages: the engine takes the
// rows' mode and start, reset. Its run, its time and its state are not put
// back. Rows counting up after a countdown reckon like a stopwatch's.
void AdoptBasis(const JournalBasis& basis) {
  int32_t mode = basis.mode == ModeCountUp ? ModeStopwatch : basis.mode;
  if (mode < ModeStopwatch || mode > ModeClock) {
    return;
  }
  int32_t current = engine.mode == ModeCountUp ? ModeStopwatch : engine.mode;
  if (mode == current && (mode != ModeCountdown || engine.startTime == basis.startTime)) {
    return;
  }
  uint64_t start = mode == ModeCountdown ? basis.startTime : engine.startTime;
  EngineLoad(EngineRecord{mode, start, mode == ModeClock ? StateClock : StateReset, mode == ModeCountdown ? start : 0,
                          engine.stopLocalTime});
}

// The list becomes the rows of `replay`.
void PutRowsBack(const JournalReplay& replay) {
  AdoptBasis(replay.basis);
  BeginResultsBatch();
  ClearResults();
  for (const JournalRow& row : replay.rows) {
    int at = AddResult(row.time, row.hasLocalTime ? &row.localTime : nullptr, row.live);
    if (row.comment[0] != '\0') {
      SetResultComment(at, row.comment);
    }
  }
  EndResultsBatch();
}

}  // namespace

bool OpenJournal() {
  if (journal.file != INVALID_HANDLE_VALUE || !BuildJournalPath()) {
    return false;
  }
  // Not shared: a second copy of the program started in this folder must
  // neither offer this run's rows nor write into them.
  journal.file = CreateFileA(journal.path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
  if (journal.file == INVALID_HANDLE_VALUE) {
    return false;
  }
  std::vector<uint8_t> bytes = ReadAll();
  journal.found = ReplayJournal(bytes.data(), bytes.size());
  if (journal.found.rows.empty()) {
    // Nothing to offer (no file, a list emptied, a damaged first record):
    // a fresh journal.
    journal.found = JournalReplay{};
    journal.pending.clear();
    AppendJournalHeader(&journal.pending);
    TruncateAt(0);
    WritePending();
    return false;
  }
  // Whatever could not be read goes now, so that new records follow the
  // sound ones; the question still counts it.
  if (journal.found.soundBytes < bytes.size()) {
    TruncateAt(journal.found.soundBytes);
    FlushFileBuffers(journal.file);
  }
  return true;
}

void OfferJournalRows() {
  if (journal.file == INVALID_HANDLE_VALUE || journal.found.rows.empty()) {
    return;
  }
  char question[512];
  JournalQuestion(journal.found, question, sizeof question);
  journal.found = JournalReplay{};
  bool restore = ShowMessage(MB_YESNO | MB_ICONQUESTION, "%s", question) == IDYES;
  if (restore) {
    // The file as it is now: the last run's records and any change made
    // while the question was up (a hotkey's Snap), in their order.
    std::vector<uint8_t> bytes = ReadAll();
    JournalReplay replay = ReplayJournal(bytes.data(), bytes.size());
    journal.replaying = true;
    PutRowsBack(replay);
    journal.replaying = false;
  } else {
    WriteWholeList();  // the rows made meanwhile, if any
  }
}

void CloseJournal() {
  if (journal.file == INVALID_HANDLE_VALUE) {
    return;
  }
  CloseHandle(journal.file);
  journal.file = INVALID_HANDLE_VALUE;
  DeleteFileA(journal.path);
}

void JournalRowAdded(int32_t live, uint64_t time, const LocalTime* localTime) {
  if (Active() && RecordWanted()) {
    AppendJournalAdd(&journal.pending, CurrentBasis(), live, time, localTime);
    WritePending();
  }
}

void JournalCommentSet(int row, const char* text) {
  if (Active() && row >= 0 && RecordWanted()) {
    AppendJournalComment(&journal.pending, static_cast<uint32_t>(row), text);
    WritePending();
  }
}

void JournalRowDeleted(int row) {
  if (Active() && row >= 0 && RecordWanted()) {
    AppendJournalDelete(&journal.pending, static_cast<uint32_t>(row));
    WritePending();
  }
}

void JournalListCleared() {
  if (!Active()) {
    return;
  }
  if (journal.batch) {
    journal.batchChanged = true;
  } else if (!journal.wholeListDue) {
    WriteWholeList();  // the header alone
  }
  // Saved and then emptied: the file is empty already, and an empty list
  // written whole at the next change is that change alone.
}

void JournalListSaved() {
  if (Active()) {
    TruncateAt(0);
    FlushFileBuffers(journal.file);
    journal.wholeListDue = true;
    journal.batchChanged = false;  // what the batch put in is the saved list
  }
}

void JournalBeginBatch() {
  if (Active()) {
    journal.batch = true;
    journal.batchChanged = false;
  }
}

void JournalEndBatch() {
  if (Active() && journal.batch) {
    journal.batch = false;
    if (journal.batchChanged) {
      WriteWholeList();
    }
  }
}
