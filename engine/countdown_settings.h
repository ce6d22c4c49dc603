// The countdown options: the alarm actions' record, its section "Countdown"
// of the settings file and the options dialog that edits both.
#pragma once
#include <windows.h>

#include <cstdint>

// Bits of CountdownSettings::AlarmFlags; only the low eight are used.
struct AlarmFlag {
  static constexpr uint32_t Sound = 1u << 0;               // beep the PC speaker
  static constexpr uint32_t PlayWave = 1u << 1;            // play an audio file
  static constexpr uint32_t ExecFile = 1u << 2;            // launch a file or program
  static constexpr uint32_t PortSignal = 1u << 3;          // raise a signal on a port; nothing sets it
  static constexpr uint32_t AlarmFlash = 1u << 4;          // flash the display
  static constexpr uint32_t Close = 1u << 5;               // close the program
  static constexpr uint32_t Restart = 1u << 6;             // restart the countdown
  static constexpr uint32_t RestartInStopwatch = 1u << 7;  // go on counting up
};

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

// The modal options dialog over `startTime` and countdownSettings. True when
// it ended with OK, which has written both back.
bool ShowCountdownOptions(HWND owner, uint64_t* startTime);

// The dialog's procedure, for the in-process tests that host it modeless.
INT_PTR CALLBACK CountdownOptionsProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
