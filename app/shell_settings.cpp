// Sections "General" and "Display".
#include "app/shell_settings.h"

#include <cstdio>

#include "app/tray.h"
#include "app/window_modes.h"
#include "base/settings.h"
#include "engine/engine.h"
#include "engine/refresh_rate.h"

namespace {

// "Mode" and "LastTime" as read at start and as written at exit; the engine
// holds them in between.
int32_t savedMode = ModeStopwatch;
uint64_t lastTime = 0;

const SettingEntry kGeneralKeys[] = {
    IntSetting("Mode", &savedMode, ModeStopwatch, SettingWritten),
    Uint64Setting("LastTime", &lastTime, 0, SettingWritten),
};

void DecodeRefreshFreq(const char* text, void* freq) {
  *static_cast<int32_t*>(freq) = ParseRefreshFreq(text);
}

void EncodeRefreshFreq(const void* freq, char* text) {
  std::snprintf(text, kSettingTextSize, "%ld", static_cast<long>(*static_cast<const int32_t*>(freq)));
}

const SettingCodec kRefreshFreqCodec = {DecodeRefreshFreq, EncodeRefreshFreq};

// "Display" as read at start and as written at exit; the owners hold the
// values in between (app/window_modes.cpp, app/tray.cpp, the engine).
struct DisplayKeys {
  int32_t alwaysOnTop;
  int32_t minimizeToTray;
  int32_t refreshFreq;
  int32_t flash;
};
DisplayKeys display{};

const SettingEntry kDisplayKeys[] = {
    IntSettingOrKept("AlwaysOnTop", &display.alwaysOnTop, SettingWritten),
    IntSetting("MinimizeToTray", &display.minimizeToTray, 0, SettingWritten),
    CodedSetting("RefreshFreq", &display.refreshFreq, &kRefreshFreqCodec, "", WrittenWhenChanged(&RefreshFreqChanged)),
    // Nothing in the program changes the Snap's flash: only the file does.
    IntSetting("Flash", &display.flash, 100, SettingReadOnly),
};

}  // namespace

void ReadGeneralSettings() {
  ReadSettingsTable("General", kGeneralKeys);
  EngineRestore(savedMode, lastTime);
}

void ReadDisplaySettings() {
  display.alwaysOnTop = Compact;  // an absent key follows the compact mode
  ReadSettingsTable("Display", kDisplayKeys);
  RestoreAlwaysOnTop(display.alwaysOnTop);
  SetMinimizeToTray(display.minimizeToTray);
  SetRefreshFreq(display.refreshFreq);
  EngineSetSnapFlash(display.flash);
}

bool WriteGeneralSettings(uint64_t shownValue) {
  savedMode = engine.mode;
  lastTime = shownValue;
  return WriteSettingsTable("General", kGeneralKeys);
}

bool WriteDisplaySettings() {
  display = DisplayKeys{AlwaysOnTop, MinimizeToTray, RefreshFreq, SnapFlashTime};
  return WriteSettingsTable("Display", kDisplayKeys);
}
