// What happens when a countdown ends: restarting or counting up, flashing,
// launching, beeping, audio, then closing. The same routine runs as a test
// from the countdown options dialog.
#pragma once
#include <windows.h>

#include <mmsystem.h>

#include <cstdint>

#include "engine/time_base.h"

// The audio devices the alarm opened; 0 is none.
struct AlarmAudio {
  MCIDEVICEID AlarmDevice;  // opened by a real expiry
  MCIDEVICEID TestDevice;   // opened by the options dialog's Test
  int32_t TestLoop;         // the dialog's "Loop" box when the Test ran
  bool closeWaiting;        // a Close waits for AlarmDevice's playback to end
  bool alarmPlaying;        // AlarmDevice's playback has not yet notified its end
  // A device closed while it played notifies MCI_NOTIFY_ABORTED long after
  // (under Wine some 700 ms), when its id may already be AlarmDevice's again.
  MCIDEVICEID abortedDevice;
};

extern AlarmAudio alarmAudio;  // owned by engine/alarm.cpp

// At an expiry `window` is the main window and `stamp` the moment the
// remaining time reached zero; as a test `window` is the options dialog and
// `stamp` is null.
void RunAlarmActions(HWND window, const EventStamp* stamp);

// The main window's MM_MCINOTIFY: the end of AlarmDevice's playback.
void OnAlarmAudioDone(WPARAM flags, LPARAM device);
// The options dialog's MM_MCINOTIFY: the end of TestDevice's playback.
void OnTestAudioDone(HWND dialog, WPARAM flags, LPARAM device);
// The main window's timer 2: the delayed close.
void OnAlarmEndTimer(HWND window);

// Rewinds and plays the device again when its loop is on; true if it plays.
bool ReplayIfLooping(MCIDEVICEID device, HWND window);
// Closes the device in `device` (if any) and sets it to 0.
void CloseAudio(MCIDEVICEID* device);
// The engine's reset ends the alarm's playback, and with it a waiting Close.
void CloseAlarmAudio();
