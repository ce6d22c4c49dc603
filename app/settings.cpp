// The settings store.
#include "app/settings.h"

#include <cstdarg>
#include <cstdio>

#include "app/app.h"
#include "app/settings_values.h"
#include "resources/resource.h"

char SettingsPath[MAX_PATH] = "tolvatimer.ini";

namespace {
bool writeFailed = false;  // since the last BeginSettingsSave
}  // namespace

void BeginSettingsSave() {
  writeFailed = false;
}

bool SettingsSaveFailed() {
  return writeFailed;
}

void ResolveSettingsPath() {
  char full[MAX_PATH];
  DWORD n = GetFullPathNameA(SettingsPath, MAX_PATH, full, nullptr);
  if (n > 0 && n < MAX_PATH) {
    lstrcpynA(SettingsPath, full, MAX_PATH);
  }
}

bool WriteStringSetting(const char* section, const char* key, const char* value) {
  bool ok = WritePrivateProfileStringA(section, key, value, SettingsPath) != 0;
  writeFailed = writeFailed || !ok;
  return ok;
}

bool WriteIntSetting(const char* section, const char* key, int32_t value) {
  char text[12];
  std::snprintf(text, sizeof text, "%ld", static_cast<long>(value));
  return WriteStringSetting(section, key, text);
}

bool WriteUint64Setting(const char* section, const char* key, uint64_t value) {
  char text[21];
  FormatSettingUint64(value, text);
  return WriteStringSetting(section, key, text);
}

void ReadStringSetting(const char* section, const char* key, const char* fallback, char* out, DWORD size) {
  GetPrivateProfileStringA(section, key, fallback, out, size, SettingsPath);
}

int32_t ReadIntSetting(const char* section, const char* key, int32_t fallback) {
  char text[32];
  ReadStringSetting(section, key, "", text, sizeof text);
  return ParseSettingInt(text, fallback);
}

int32_t ReadYesNoSetting(const char* section, const char* key, int32_t fallback) {
  // Four characters: only the first three of the stored text are compared.
  char text[4];
  ReadStringSetting(section, key, "", text, sizeof text);
  return ParseSettingYesNo(text, fallback);
}

uint64_t ReadUint64Setting(const char* section, const char* key) {
  char text[32];
  ReadStringSetting(section, key, "", text, sizeof text);
  return ParseSettingUint64(text);
}

void ReadSettingsTable(const SettingEntry* table) {
  static const char kSection[] = "TimeFormat";
  for (int i = 0; i < 7; ++i) {
    const SettingEntry& e = table[i];
    switch (e.kind) {
      case SettingInt:
        *static_cast<int32_t*>(e.destination) =
            ReadIntSetting(kSection, e.key, static_cast<int32_t>(e.defaultValue));
        break;
      case SettingString:
        ReadStringSetting(kSection, e.key, reinterpret_cast<const char*>(e.defaultValue),
                          static_cast<char*>(e.destination), e.bufferSize);
        break;
      case SettingYesNo:
        *static_cast<int32_t*>(e.destination) =
            ReadYesNoSetting(kSection, e.key, static_cast<int32_t>(e.defaultValue));
        break;
      default:
        break;
    }
  }
}

int ShowMessage(UINT flags, const char* text, ...) {
  UINT titleId;
  switch (flags & 0xF0) {
    case MB_ICONERROR:
      titleId = IDS_TITLE_ERROR;
      break;
    case MB_ICONWARNING:
      titleId = IDS_TITLE_WARNING;
      break;
    case MB_ICONQUESTION:
      titleId = IDS_TITLE_QUESTION;
      break;
    default:
      titleId = IDS_TITLE_INFORMATION;
      break;
  }
  char title[32] = "";
  LoadStringA(app.instance, titleId, title, sizeof title);

  char format[1024];
  if (reinterpret_cast<uintptr_t>(text) < 0x10000) {
    format[0] = '\0';
    LoadStringA(app.instance, static_cast<UINT>(reinterpret_cast<uintptr_t>(text)), format, sizeof format);
    text = format;
  }
  char message[1024];
  va_list args;
  va_start(args, text);
  std::vsnprintf(message, sizeof message, text, args);
  va_end(args);

  HWND owner = app.mainWindow != nullptr ? GetLastActivePopup(app.mainWindow) : nullptr;
  return MessageBoxA(owner, message, title, flags);
}
