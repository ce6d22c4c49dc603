// The countdown options' record and its section "Countdown", read once when
// the main window is created and written once at exit.
#include "engine/countdown_settings.h"

#include "base/settings.h"
#include "engine/engine.h"

CountdownSettings countdownSettings{};

namespace {

const char kSection[] = "Countdown";

// "StartTime" as read at start and as written at exit; the engine holds it
// in between.
uint64_t startTime = 5000;

const SettingEntry kCountdownKeys[] = {
    Uint64Setting("StartTime", &startTime, 5000, SettingWritten),
    FlagSetting("Sound", &countdownSettings.AlarmFlags, AlarmFlag::Sound, SettingWritten),
    Uint16Setting("SoundFreq", &countdownSettings.SoundFreq, 1000, SettingWritten),
    Uint16Setting("SoundDuration", &countdownSettings.SoundDuration, 1000, SettingWritten),
    FlagSetting("PlayWave", &countdownSettings.AlarmFlags, AlarmFlag::PlayWave, SettingWritten),
    StringSetting("WaveFile", countdownSettings.WaveFile, sizeof countdownSettings.WaveFile, "", SettingWritten),
    FlagSetting("SndLoop", &countdownSettings.SndLoop, 1, SettingWritten),
    FlagSetting("ExecFile", &countdownSettings.AlarmFlags, AlarmFlag::ExecFile, SettingWritten),
    QuotedStringSetting("ExecFileFile", countdownSettings.ExecFileFile, sizeof countdownSettings.ExecFileFile, "",
                        SettingWritten),
    StringSetting("SignalPort", countdownSettings.SignalPort, sizeof countdownSettings.SignalPort, "COM1",
                  SettingWritten),
    FlagSetting("Close", &countdownSettings.AlarmFlags, AlarmFlag::Close, SettingWritten),
    FlagSetting("Restart", &countdownSettings.AlarmFlags, AlarmFlag::Restart, SettingWritten),
    FlagSetting("RestartInStopwatch", &countdownSettings.AlarmFlags, AlarmFlag::RestartInStopwatch, SettingWritten),
};

}  // namespace

void ReadCountdownSettings() {
  ReadSettingsTable(kSection, kCountdownKeys);
  EngineSetStartTime(startTime);
  // Every run starts with flashing on; no key stores it.
  countdownSettings.AlarmFlags |= AlarmFlag::AlarmFlash;
}

void WriteCountdownSettings() {
  startTime = engine.startTime;
  WriteSettingsTable(kSection, kCountdownKeys);
}
