// The settings store: "tolvatimer.ini" in the current directory at start-up,
// read and written through the profile functions. Each owner reads its keys
// at start and writes them at exit; there is no cache.
#pragma once
#include <windows.h>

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

// Readers. Values are read as text and converted by the rules of
// app/settings_values.h; an absent key or empty value gives the fallback.
int32_t ReadIntSetting(const char* section, const char* key, int32_t fallback);
int32_t ReadYesNoSetting(const char* section, const char* key, int32_t fallback);
uint64_t ReadUint64Setting(const char* section, const char* key);  // absent: 0
void ReadStringSetting(const char* section, const char* key, const char* fallback, char* out, DWORD size);

// A table-driven reader of section "TimeFormat".
enum SettingKind : int32_t {
  SettingInt = 0,
  SettingString = 1,
  SettingYesNo = 2,
};

struct SettingEntry {
  const char* key;
  int32_t kind;           // SettingKind; other values are skipped
  void* destination;      // int32_t* for SettingInt and SettingYesNo, char* for SettingString
  intptr_t defaultValue;  // the default integer, or for SettingString a const char*
  DWORD bufferSize;       // SettingString only
};

// Reads the seven entries of `table` from section "TimeFormat".
void ReadSettingsTable(const SettingEntry* table);

// The program's message box: the title by the icon bits of `flags` from the
// string table, the text a string-table id (below 0x10000) or a printf
// format, owned by the main window's last active pop-up. Returns the button.
int ShowMessage(UINT flags, const char* text, ...);
