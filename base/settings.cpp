// The settings store.
#include "base/settings.h"

#include <cstdio>

#include "base/settings_values.h"
#include "resources/resource.h"

// Moves settings between variables and an ini file as text. Row builders pack a key, a destination
// address and a default into a SettingEntry; the table functions walk such rows and hand each to
// ReadEntry or WriteEntry, which convert by kind. SettingsPath is shared by all reads and writes
// and has to be resolved first, because the profile functions look for a bare file name in the
// Windows directory. A save starts with BeginSettingsSave, writes its tables, then asks
// SettingsSaveFailed.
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

// On success the returned length excludes the terminator; when the buffer is too small it is the
// size needed, so a value of MAX_PATH or more is rejected. In that case, or on 0, SettingsPath
// keeps the bare name.
void ResolveSettingsPath() {
  char full[MAX_PATH];
  DWORD n = GetFullPathNameA(SettingsPath, MAX_PATH, full, nullptr);
  if (n > 0 && n < MAX_PATH) {
    lstrcpynA(SettingsPath, full, MAX_PATH);
  }
}

// The number writers end here too, so this one place records failures for the whole save. A null
// value would delete the key, as the profile function defines it.
bool WriteStringSetting(const char* section, const char* key, const char* value) {
  bool ok = WritePrivateProfileStringA(section, key, value, SettingsPath) != 0;
  // The record is sticky: a later success does not clear an earlier failure.
  writeFailed = writeFailed || !ok;
  return ok;
}

bool WriteIntSetting(const char* section, const char* key, int32_t value) {
  // Room for "-2147483648", 11 characters, and the terminator.
  char text[12];
  std::snprintf(text, sizeof text, "%ld", static_cast<long>(value));
  return WriteStringSetting(section, key, text);
}

bool WriteUint64Setting(const char* section, const char* key, uint64_t value) {
  // The largest value, 18446744073709551615, has 20 digits; the terminator makes 21.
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

// The row holds addresses, not values: reading stores through `destination` and writing takes what
// is there at that time, so the variable and the mark must outlive the table's use.
SettingEntry IntSetting(const char* key, int32_t* destination, int32_t fallback, SettingWhen when) {
  return {key, SettingInt, destination, fallback, 0, when.use, nullptr, when.changed};
}

// The 0 is only a filler; ReadEntry uses the destination's current value as the default.
SettingEntry IntSettingOrKept(const char* key, int32_t* destination, SettingWhen when) {
  return {key, SettingIntOrKept, destination, 0, 0, when.use, nullptr, when.changed};
}

SettingEntry YesNoSetting(const char* key, int32_t* destination, int32_t fallback, SettingWhen when) {
  return {key, SettingYesNo, destination, fallback, 0, when.use, nullptr, when.changed};
}

SettingEntry Uint64Setting(const char* key, uint64_t* destination, uint64_t fallback, SettingWhen when) {
  // The default is kept as text: a key that is present but empty reads 0,
  // only an absent one gives the default.
  return {key, SettingUint64, destination, static_cast<intptr_t>(fallback), 0, when.use, nullptr, when.changed};
}

SettingEntry Uint16Setting(const char* key, uint16_t* destination, uint16_t fallback, SettingWhen when) {
  return {key, SettingUint16, destination, fallback, 0, when.use, nullptr, when.changed};
}

// `bit` is a mask, not an index, and travels in the row's `size` field. There is no default to
// give: an absent key reads as 0 and clears the bit.
SettingEntry FlagSetting(const char* key, uint32_t* word, uint32_t bit, SettingWhen when) {
  return {key, SettingFlag, word, 0, bit, when.use, nullptr, when.changed};
}

// Only the fallback's pointer is kept, so its text must stay valid until the table is read.
SettingEntry StringSetting(const char* key, char* destination, uint32_t size, const char* fallback, SettingWhen when) {
  return {key, SettingString, destination, reinterpret_cast<intptr_t>(fallback), size, when.use, nullptr, when.changed};
}

SettingEntry QuotedStringSetting(const char* key, char* destination, uint32_t size, const char* fallback,
                                 SettingWhen when) {
  return {key, SettingQuotedString, destination, reinterpret_cast<intptr_t>(fallback), size, when.use, nullptr, when.changed};
}

// The codec receives an untyped pointer, so the compiler cannot check that `destination` is the
// record its functions expect.
SettingEntry CodedSetting(const char* key, void* destination, const SettingCodec* codec, const char* fallback,
                          SettingWhen when) {
  return {key, SettingCoded, destination, reinterpret_cast<intptr_t>(fallback), 0, when.use, codec, when.changed};
}

namespace {

// Valid only for the string, quoted and coded kinds; in other rows the same field is a number.
const char* DefaultText(const SettingEntry& e) {
  return reinterpret_cast<const char*>(e.defaultValue);
}

void ReadEntry(const char* section, const SettingEntry& e) {
  switch (e.kind) {
    case SettingInt:
      *static_cast<int32_t*>(e.destination) = ReadIntSetting(section, e.key, static_cast<int32_t>(e.defaultValue));
      break;
    case SettingIntOrKept: {
      int32_t* value = static_cast<int32_t*>(e.destination);
      *value = ReadIntSetting(section, e.key, *value);
      break;
    }
    case SettingString:
    case SettingQuotedString:
      ReadStringSetting(section, e.key, DefaultText(e), static_cast<char*>(e.destination), e.size);
      break;
    case SettingYesNo:
      *static_cast<int32_t*>(e.destination) =
          ReadYesNoSetting(section, e.key, static_cast<int32_t>(e.defaultValue));
      break;
    case SettingUint64: {
      char fallback[21];
      FormatSettingUint64(static_cast<uint64_t>(e.defaultValue), fallback);
      char text[32];  // at most 31 characters of the number
      ReadStringSetting(section, e.key, fallback, text, sizeof text);
      *static_cast<uint64_t*>(e.destination) = ParseSettingUint64(text);
      break;
    }
    // Only the low 16 bits of the parsed number are kept: 65537 becomes 1.
    case SettingUint16:
      *static_cast<uint16_t*>(e.destination) =
          static_cast<uint16_t>(ReadIntSetting(section, e.key, static_cast<int32_t>(e.defaultValue)));
      break;
    // Changes just this row's bit, so several flag rows can share one word. A stored 3 sets the
    // bit, a stored 2 clears it.
    case SettingFlag: {
      uint32_t* word = static_cast<uint32_t*>(e.destination);
      // Only the lowest bit of the number counts.
      if ((ReadIntSetting(section, e.key, 0) & 1) != 0) {
        *word |= e.size;
      } else {
        *word &= ~e.size;
      }
      break;
    }
    // The default takes the same path through `decode` as stored text, so it must be written in
    // the codec's own format.
    case SettingCoded: {
      char text[kSettingTextSize];
      ReadStringSetting(section, e.key, DefaultText(e), text, sizeof text);
      e.codec->decode(text, e.destination);
      break;
    }
    default:
      break;
  }
}

// The profile reader drops one pair of enclosing double quotes, so a value
// that is quoted as a whole ("C:\My Programs\x.exe") is written with one more
// pair to come back as it was.
bool WriteQuotedText(const char* section, const char* key, const char* value) {
  int length = lstrlenA(value);
  // The length test keeps a lone quote, which is both first and last character, from counting as a
  // pair.
  if (length > 1 && value[0] == '"' && value[length - 1] == '"') {
    // One added quote, at most 259 characters of the value, the closing quote and the terminator:
    // 262 bytes, exactly MAX_PATH + 2.
    char quoted[MAX_PATH + 2];
    quoted[0] = '"';
    lstrcpynA(quoted + 1, value, MAX_PATH);
    lstrcatA(quoted, "\"");
    return WriteStringSetting(section, key, quoted);
  }
  return WriteStringSetting(section, key, value);
}

bool WriteEntry(const char* section, const SettingEntry& e) {
  switch (e.kind) {
    case SettingInt:
    case SettingIntOrKept:
      return WriteIntSetting(section, e.key, *static_cast<const int32_t*>(e.destination));
    case SettingString:
      return WriteStringSetting(section, e.key, static_cast<const char*>(e.destination));
    case SettingQuotedString:
      return WriteQuotedText(section, e.key, static_cast<const char*>(e.destination));
    // Any nonzero value is stored as "Yes".
    case SettingYesNo:
      return WriteStringSetting(section, e.key, *static_cast<const int32_t*>(e.destination) != 0 ? "Yes" : "No");
    case SettingUint64:
      return WriteUint64Setting(section, e.key, *static_cast<const uint64_t*>(e.destination));
    case SettingUint16:
      return WriteIntSetting(section, e.key, *static_cast<const uint16_t*>(e.destination));
    case SettingFlag:
      return WriteIntSetting(section, e.key, (*static_cast<const uint32_t*>(e.destination) & e.size) != 0 ? 1 : 0);
    case SettingCoded: {
      // A codec without an encoder has nothing to write; returning true keeps it from counting as
      // a failed write.
      if (e.codec->encode == nullptr) {
        return true;
      }
      char text[kSettingTextSize];
      e.codec->encode(e.destination, text);
      return WriteStringSetting(section, e.key, text);
    }
    default:
      return true;
  }
}

}  // namespace

void ReadSettingsTable(const char* section, const SettingEntry* table, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    ReadEntry(section, table[i]);
  }
}

bool WriteSettingsTable(const char* section, const SettingEntry* table, size_t count) {
  bool written = true;
  for (size_t i = 0; i < count; ++i) {
    const SettingEntry& e = table[i];
    // A row written when changed but lacking a mark is skipped, as is one whose mark is still
    // false.
    if (e.use == SettingWritten || (e.use == SettingWrittenWhenChanged && e.changed != nullptr && *e.changed)) {
      // WriteEntry stands left of the && so that it runs even after an earlier row failed; the
      // other way round, the first failure would stop the remaining rows from being written.
      written = WriteEntry(section, e) && written;
    }
  }
  return written;
}
