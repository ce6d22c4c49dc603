// What happens when a countdown ends: the steps of its plan (restarting or
// counting up, flashing, launching, beeping, audio, then closing) carried
// out. The same routine runs as a test from the countdown options dialog.
#pragma once
#include <windows.h>

#include <mmsystem.h>

#include <cstdint>

#include "base/time_base.h"

// The audio devices the alarm opened; 0 is none.
struct AlarmAudio {
  MCIDEVICEID alarmDevice;  // opened by a real expiry
  MCIDEVICEID testDevice;   // opened by the options dialog's Test
  int32_t testLoop;         // the dialog's "Loop" box when the Test ran
  bool closeWaiting;        // a Close waits for AlarmDevice's playback to end
  bool alarmPlaying;        // AlarmDevice's playback has not yet notified its end
  // A device closed while it played notifies MCI_NOTIFY_ABORTED long after
  // (under Wine some 700 ms), when its id may already be AlarmDevice's again.
  MCIDEVICEID abortedDevice;
};

extern AlarmAudio alarmAudio;  // owned by engine/alarm.cpp

struct CountdownSettings;

// The main window's WM_APP_ALARM: the alarm of the countdown's last zero,
// unless a command came first.
void OnAlarmDue(HWND window);

// An expiry's alarm actions with countdownSettings: `window` is the main
// window and `zero` the moment the remaining time reached zero.
void RunAlarmActions(HWND window, const EventStamp& zero);

// What a Test started, for the options dialog to show its buttons.
struct AlarmTestStarted {
  bool flashing;
  bool audio;  // TestDevice plays, looping as the settings' SndLoop says
};
// The options dialog's Test: the actions of `settings` (the dialog's
// controls) with `dialog` as the owner of what they open.
AlarmTestStarted RunAlarmTest(HWND dialog, const CountdownSettings& settings);

// The main window's MM_MCINOTIFY: the end of AlarmDevice's playback.
void OnAlarmAudioDone(WPARAM flags, LPARAM device);
// The options dialog's MM_MCINOTIFY: true when TestDevice's playback has
// ended for good (it is closed then), not played again for its loop.
bool OnTestAudioDone(HWND dialog, WPARAM flags, LPARAM device);
// The main window's timer 2: the delayed close.
void OnAlarmEndTimer();

// Rewinds and plays the device again when its loop is on; true if it plays.
bool ReplayIfLooping(MCIDEVICEID device, HWND window);
// Closes the device in `device` (if any) and sets it to 0.
void CloseAudio(MCIDEVICEID* device);
// The engine's reset ends the alarm's playback, and with it a waiting Close.
void CloseAlarmAudio();
