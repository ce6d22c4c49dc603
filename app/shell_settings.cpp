// Sections "General" and "Display".
#include "app/shell_settings.h"

#include <algorithm>

#include "app/settings.h"
#include "app/settings_values.h"
#include "app/tray.h"
#include "app/window_modes.h"
#include "engine/engine.h"
#include "engine/refresh_period.h"

namespace {

uint64_t lastTime = 0;  // "LastTime" as read at start and as written at exit

const SettingEntry kGeneralKeys[] = {
    IntSetting("Mode", &engine.Mode, ModeStopwatch, SettingWritten),
    Uint64Setting("LastTime", &lastTime, 0, SettingWritten),
};

void DecodeRefreshFreq(const char* text, void* freq) {
  *static_cast<int32_t*>(freq) = ParseRefreshFreq(text);
}

const SettingCodec kRefreshFreqCodec = {DecodeRefreshFreq, nullptr};

const SettingEntry kDisplayKeys[] = {
    IntSettingOrKept("AlwaysOnTop", &AlwaysOnTop, SettingWritten),
    IntSetting("MinimizeToTray", &MinimizeToTray, 0, SettingWritten),
    CodedSetting("RefreshFreq", &RefreshFreq, &kRefreshFreqCodec, "", SettingReadOnly),
    IntSetting("Flash", &SnapFlashTime, 100, SettingReadOnly),
};

}  // namespace

void ReadGeneralSettings() {
  ReadSettingsTable("General", kGeneralKeys);
  engine.Mode = SettingWithin(engine.Mode, ModeStopwatch, ModeClock, ModeStopwatch);
  engine.EngineTime = lastTime;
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
