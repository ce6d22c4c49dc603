// Sections "General" and "Display".
#include "app/shell_settings.h"

#include <algorithm>
#include <cstdio>

#include "app/tray.h"
#include "app/window_modes.h"
#include "base/settings.h"
#include "base/settings_values.h"
#include "engine/engine.h"
#include "engine/refresh_rate.h"

namespace {

uint64_t lastTime = 0;  // "LastTime" as read at start and as written at exit

const SettingEntry kGeneralKeys[] = {
    IntSetting("Mode", &engine.mode, ModeStopwatch, SettingWritten),
    Uint64Setting("LastTime", &lastTime, 0, SettingWritten),
};

void DecodeRefreshFreq(const char* text, void* freq) {
  *static_cast<int32_t*>(freq) = ParseRefreshFreq(text);
}

void EncodeRefreshFreq(const void* freq, char* text) {
  std::snprintf(text, kSettingTextSize, "%ld", static_cast<long>(*static_cast<const int32_t*>(freq)));
}

const SettingCodec kRefreshFreqCodec = {DecodeRefreshFreq, EncodeRefreshFreq};

const SettingEntry kDisplayKeys[] = {
    IntSettingOrKept("AlwaysOnTop", &AlwaysOnTop, SettingWritten),
    IntSetting("MinimizeToTray", &MinimizeToTray, 0, SettingWritten),
    CodedSetting("RefreshFreq", &RefreshFreq, &kRefreshFreqCodec, "", WrittenWhenChanged(&RefreshFreqChanged)),
    // Nothing in the program changes the Snap's flash: only the file does.
    IntSetting("Flash", &SnapFlashTime, 100, SettingReadOnly),
};

}  // namespace

void ReadGeneralSettings() {
  ReadSettingsTable("General", kGeneralKeys);
  engine.mode = SettingWithin(engine.mode, ModeStopwatch, ModeClock, ModeStopwatch);
  engine.engineTime = lastTime;
}

void ReadDisplaySettings() {
  AlwaysOnTop = Compact;
  ReadSettingsTable("Display", kDisplayKeys);
  // The lap's inversion is a glimpse, not a pause: held to two seconds.
  SnapFlashTime = std::clamp(SnapFlashTime, 0, kLongestSnapFlash);
}

bool WriteGeneralSettings(uint64_t shownValue) {
  lastTime = shownValue;
  return WriteSettingsTable("General", kGeneralKeys);
}

bool WriteDisplaySettings() {
  return WriteSettingsTable("Display", kDisplayKeys);
}
