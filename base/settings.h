// The settings store: "tolvatimer.ini" in the current directory at start-up,
// read and written through the profile functions. Each owner reads its keys
// at start and writes them at exit; there is no cache.
#pragma once
#include <windows.h>

#include <cstddef>
#include <cstdint>

extern char SettingsPath[MAX_PATH];  // full path, fixed before the main window exists

// Puts the full path of "tolvatimer.ini" in the current directory into
// SettingsPath.
void ResolveSettingsPath();

// Writers. WriteIntSetting writes signed decimal text. Each returns false when
// the file could not be written (a read-only file or folder); the exit save
// collects that to warn once.
bool WriteIntSetting(const char* section, const char* key, int32_t value);
bool WriteStringSetting(const char* section, const char* key, const char* value);
bool WriteUint64Setting(const char* section, const char* key, uint64_t value);

// A save at exit collects write failures: BeginSettingsSave clears the record,
// every writer adds to it, SettingsSaveFailed tells whether any write failed.
void BeginSettingsSave();
bool SettingsSaveFailed();

// Readers of one key, which the tables below are built on; owners read
// and write their sections through a table. Values are read as text and
// converted by the rules of base/settings_values.h; an absent key or empty
// value gives the fallback.
int32_t ReadIntSetting(const char* section, const char* key, int32_t fallback);
int32_t ReadYesNoSetting(const char* section, const char* key, int32_t fallback);
uint64_t ReadUint64Setting(const char* section, const char* key);  // absent: 0
void ReadStringSetting(const char* section, const char* key, const char* fallback, char* out, DWORD size);

// One table of rows per section: the key, how its value is stored, where it
// goes, its default and whether the exit save writes it back. The same table
// is read at start and written at exit, so a key cannot be read under one
// name and written under another.
enum SettingKind : int32_t {
  SettingInt = 0,           // int32_t, signed decimal
  SettingString = 1,        // char[size]
  SettingYesNo = 2,         // int32_t, "Yes" or "No"
  SettingUint64 = 3,        // uint64_t, unsigned decimal (a time in milliseconds)
  SettingFlag = 4,          // the bit `size` of a uint32_t, stored as 0 or 1
  SettingUint16 = 5,        // uint16_t, decimal
  SettingQuotedString = 6,  // char[size] whose enclosing quotes survive the file
  SettingIntOrKept = 7,     // int32_t whose default is set by its owner before the read
  SettingCoded = 8,         // any record, as text through `codec`
};

enum SettingUse : int32_t {
  SettingReadOnly = 0,          // read at start, never written: only a hand-edited file changes it
  SettingWritten = 1,           // read at start and written at exit
  SettingWrittenWhenChanged = 2,  // written at exit only once the user changed it in this run
};

// When a row is written. A key that only a dialog or a command changes is
// written once its owner marks it changed: an untouched key keeps whatever
// the file holds (or stays absent), so a hand-edited value survives a run
// that did not touch it and the first run's file gains no such key.
struct SettingWhen {
  int32_t use;
  const bool* changed;  // SettingWrittenWhenChanged only: the owner's mark
  SettingWhen(SettingUse always) : use(always), changed(nullptr) {}  // a plain use converts
  explicit SettingWhen(const bool* mark) : use(SettingWrittenWhenChanged), changed(mark) {}
};
inline SettingWhen WrittenWhenChanged(const bool* mark) {
  return SettingWhen(mark);
}
// The owner's mark after a dialog or command set a value: once changed in
// this run, a key stays changed.
inline void MarkSettingChanged(bool* mark, bool differs) {
  *mark = *mark || differs;
}
// Takes a value the user chose for a key written when changed, marking the
// key when the value differs from the one it replaces.
template <typename T>
void StoreChosenSetting(T* destination, const T& value, bool* mark) {
  MarkSettingChanged(mark, !(*destination == value));
  *destination = value;
}

// A key whose text is the program's own format (a hotkey, a colour).
constexpr size_t kSettingTextSize = 128;
struct SettingCodec {
  void (*decode)(const char* text, void* destination);
  void (*encode)(const void* source, char* text);  // kSettingTextSize bytes; null for a read-only key
};

struct SettingEntry {
  const char* key;
  int32_t kind;               // SettingKind; other values are skipped
  void* destination;          // of the type its kind names
  intptr_t defaultValue;      // the default number, or for the text kinds a const char*
  uint32_t size;              // text kinds: the buffer with its terminator; SettingFlag: the bit
  int32_t use;                // SettingUse
  const SettingCodec* codec;  // SettingCoded only
  const bool* changed;        // SettingWrittenWhenChanged only
};

// Rows with typed destinations, so that a table cannot point an integer row
// at a text buffer.
SettingEntry IntSetting(const char* key, int32_t* destination, int32_t fallback, SettingWhen when);
SettingEntry IntSettingOrKept(const char* key, int32_t* destination, SettingWhen when);
SettingEntry YesNoSetting(const char* key, int32_t* destination, int32_t fallback, SettingWhen when);
SettingEntry Uint64Setting(const char* key, uint64_t* destination, uint64_t fallback, SettingWhen when);
SettingEntry Uint16Setting(const char* key, uint16_t* destination, uint16_t fallback, SettingWhen when);
SettingEntry FlagSetting(const char* key, uint32_t* word, uint32_t bit, SettingWhen when);
SettingEntry StringSetting(const char* key, char* destination, uint32_t size, const char* fallback, SettingWhen when);
SettingEntry QuotedStringSetting(const char* key, char* destination, uint32_t size, const char* fallback,
                                 SettingWhen when);
SettingEntry CodedSetting(const char* key, void* destination, const SettingCodec* codec, const char* fallback,
                          SettingWhen when);

// Reads every row of `table` from `section`, in table order.
void ReadSettingsTable(const char* section, const SettingEntry* table, size_t count);
template <size_t N>
void ReadSettingsTable(const char* section, const SettingEntry (&table)[N]) {
  ReadSettingsTable(section, table, N);
}

// Writes the rows marked SettingWritten, and those marked
// SettingWrittenWhenChanged whose mark is set. False when any write failed.
bool WriteSettingsTable(const char* section, const SettingEntry* table, size_t count);
template <size_t N>
bool WriteSettingsTable(const char* section, const SettingEntry (&table)[N]) {
  return WriteSettingsTable(section, table, N);
}
