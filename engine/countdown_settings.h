// The countdown options: the alarm actions' record, its section "Countdown"
// of the settings file and the options dialog that edits both.
#pragma once
#include <windows.h>

#include <cstdint>

#include "engine/alarm_plan.h"

struct CountdownSettings {
  uint32_t AlarmFlags;
  uint16_t SoundFreq;      // hertz
  uint16_t SoundDuration;  // milliseconds
  char WaveFile[MAX_PATH];
  uint32_t SndLoop;               // bit 0: play the audio file in a loop
  char ExecFileFile[MAX_PATH];    // the file to launch, then its arguments
  char SignalPort[128];
};

extern CountdownSettings countdownSettings;  // owned by engine/countdown_settings.cpp

// Section "Countdown": read at main window creation (with the engine's
// StartTime), written at exit.
void ReadCountdownSettings();
void WriteCountdownSettings();

// What the options dialog edits: copies of the start time and the settings.
struct CountdownEdit {
  uint64_t startTime;
  CountdownSettings settings;
};

// The modal options dialog over copies of `*startTime` and countdownSettings.
// True when it ended with OK, which has written both back; Cancel leaves
// them as they were.
bool ShowCountdownOptions(HWND owner, uint64_t* startTime);

// The dialog's procedure, for the in-process tests that host it modeless;
// the lParam of WM_INITDIALOG is the CountdownEdit it works on, which OK
// fills from the controls.
INT_PTR CALLBACK CountdownOptionsProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
