// The countdown options' record and its section "Countdown", read once when
// the main window is created and written once at exit.
#include "engine/countdown_settings.h"

#include "app/settings.h"
#include "app/settings_values.h"
#include "engine/engine.h"

CountdownSettings countdownSettings{};

namespace {

const char kSection[] = "Countdown";

enum CountdownKeyKind : int32_t {
  KeyTime,        // uint64_t, unsigned decimal text
  KeyFlag,        // one bit of a uint32_t, stored as 0 or 1
  KeyNumber,      // uint16_t, stored as a decimal integer
  KeyText,        // char[size]
  KeyQuotedText,  // char[size] whose enclosing quotes must survive the file
};

struct CountdownKey {
  const char* key;
  int32_t kind;        // CountdownKeyKind
  void* field;
  uint32_t bit;        // KeyFlag
  DWORD size;          // KeyText, KeyQuotedText: the buffer with its terminator
  const char* text;    // KeyTime, KeyText, KeyQuotedText: the default
  int32_t number;      // KeyNumber: the default
};

const CountdownKey kCountdownKeys[] = {
    {"StartTime", KeyTime, &engine.StartTime, 0, 0, "5000", 0},
    {"Sound", KeyFlag, &countdownSettings.AlarmFlags, AlarmFlag::Sound, 0, nullptr, 0},
    {"SoundFreq", KeyNumber, &countdownSettings.SoundFreq, 0, 0, nullptr, 1000},
    {"SoundDuration", KeyNumber, &countdownSettings.SoundDuration, 0, 0, nullptr, 1000},
    {"PlayWave", KeyFlag, &countdownSettings.AlarmFlags, AlarmFlag::PlayWave, 0, nullptr, 0},
    {"WaveFile", KeyText, countdownSettings.WaveFile, 0, sizeof countdownSettings.WaveFile, "", 0},
    {"SndLoop", KeyFlag, &countdownSettings.SndLoop, 1, 0, nullptr, 0},
    {"ExecFile", KeyFlag, &countdownSettings.AlarmFlags, AlarmFlag::ExecFile, 0, nullptr, 0},
    {"ExecFileFile", KeyQuotedText, countdownSettings.ExecFileFile, 0, sizeof countdownSettings.ExecFileFile, "",
     0},
    {"SignalPort", KeyText, countdownSettings.SignalPort, 0, sizeof countdownSettings.SignalPort, "COM1", 0},
    {"Close", KeyFlag, &countdownSettings.AlarmFlags, AlarmFlag::Close, 0, nullptr, 0},
    {"Restart", KeyFlag, &countdownSettings.AlarmFlags, AlarmFlag::Restart, 0, nullptr, 0},
    {"RestartInStopwatch", KeyFlag, &countdownSettings.AlarmFlags, AlarmFlag::RestartInStopwatch, 0, nullptr, 0},
};

void ReadKey(const CountdownKey& k) {
  switch (k.kind) {
    case KeyTime: {
      char text[32];  // at most 31 characters of the number
      ReadStringSetting(kSection, k.key, k.text, text, sizeof text);
      *static_cast<uint64_t*>(k.field) = ParseSettingUint64(text);
      break;
    }
    case KeyFlag: {
      uint32_t* word = static_cast<uint32_t*>(k.field);
      // Only the lowest bit of the number counts.
      if ((ReadIntSetting(kSection, k.key, 0) & 1) != 0) {
        *word |= k.bit;
      } else {
        *word &= ~k.bit;
      }
      break;
    }
    case KeyNumber:
      *static_cast<uint16_t*>(k.field) = static_cast<uint16_t>(ReadIntSetting(kSection, k.key, k.number));
      break;
    case KeyText:
    case KeyQuotedText:
      ReadStringSetting(kSection, k.key, k.text, static_cast<char*>(k.field), k.size);
      break;
    default:
      break;
  }
}

// The profile reader drops one pair of enclosing double quotes, so a value
// that is quoted as a whole ("C:\My Programs\x.exe") is written with one more
// pair to come back as it was.
void WriteQuotedText(const char* key, const char* value) {
  int length = lstrlenA(value);
  if (length > 1 && value[0] == '"' && value[length - 1] == '"') {
    char quoted[MAX_PATH + 2];
    quoted[0] = '"';
    lstrcpynA(quoted + 1, value, MAX_PATH);
    lstrcatA(quoted, "\"");
    WriteStringSetting(kSection, key, quoted);
    return;
  }
  WriteStringSetting(kSection, key, value);
}

void WriteKey(const CountdownKey& k) {
  switch (k.kind) {
    case KeyTime:
      WriteUint64Setting(kSection, k.key, *static_cast<const uint64_t*>(k.field));
      break;
    case KeyFlag:
      WriteIntSetting(kSection, k.key, (*static_cast<const uint32_t*>(k.field) & k.bit) != 0 ? 1 : 0);
      break;
    case KeyNumber:
      WriteIntSetting(kSection, k.key, *static_cast<const uint16_t*>(k.field));
      break;
    case KeyText:
      WriteStringSetting(kSection, k.key, static_cast<const char*>(k.field));
      break;
    case KeyQuotedText:
      WriteQuotedText(k.key, static_cast<const char*>(k.field));
      break;
    default:
      break;
  }
}

}  // namespace

void ReadCountdownSettings() {
  for (const CountdownKey& k : kCountdownKeys) {
    ReadKey(k);
  }
  // Every run starts with flashing on; no key stores it.
  countdownSettings.AlarmFlags |= AlarmFlag::AlarmFlash;
}

void WriteCountdownSettings() {
  for (const CountdownKey& k : kCountdownKeys) {
    WriteKey(k);
  }
}
