// What happens when a countdown ends: the steps of its plan (restarting or
// counting up, flashing, launching, beeping, audio, then closing) carried
// out. The same routine runs as a test from the countdown options dialog.
#pragma once
#include <windows.h>

#include <mmsystem.h>

#include <cstdint>

#include "app/alarm_worker.h"
#include "base/time_base.h"

// The audio devices the alarm opened; 0 is none. The alarm's worker thread
// (app/alarm_worker.h) opens, plays and closes them; these are what the
// interface thread has heard of them.
struct AlarmAudio {
  MCIDEVICEID alarmDevice;  // opened by a real expiry
  MCIDEVICEID testDevice;   // opened by the options dialog's Test
  int32_t testLoop;         // the dialog's "Loop" box when the Test ran
  bool closeWaiting;        // a Close waits for AlarmDevice's playback to end
  bool alarmPlaying;        // AlarmDevice's playback has not yet notified its end
  // A device closed while it played notifies MCI_NOTIFY_ABORTED long after
  // (under Wine some 700 ms), when its id may already be AlarmDevice's again.
  MCIDEVICEID abortedDevice;
  // The request whose answer (WM_APP_AUDIO) each playback takes; 0 none.
  // An answer to an older request is of a playback stopped since.
  uint32_t alarmRequest;
  uint32_t testRequest;
  uint32_t lastRequest;
};

extern AlarmAudio alarmAudio;  // owned by app/alarm.cpp

struct CountdownSettings;

// The main window's WM_APP_ALARM: the alarm of the countdown's last zero,
// unless a command came first.
void OnAlarmDue(HWND window);

// An expiry's alarm actions with countdownSettings: `window` is the main
// window and `zero` the moment the remaining time reached zero.
void RunAlarmActions(HWND window, const EventStamp& zero);

// What a Test started, for the options dialog to show its buttons. Its
// audio is heard of later, by the dialog's WM_APP_AUDIO.
struct AlarmTestStarted {
  bool flashing;
};
// The options dialog's Test: the actions of `settings` (the dialog's
// controls) with `dialog` as the owner of what they open.
AlarmTestStarted RunAlarmTest(HWND dialog, const CountdownSettings& settings);

// The main window's WM_APP_AUDIO: whether the expiry's audio plays.
void OnAlarmAudioStarted(WPARAM device, LPARAM request);
// The main window's MM_MCINOTIFY: the end of AlarmDevice's playback.
void OnAlarmAudioDone(WPARAM flags, LPARAM device);
// The options dialog's WM_APP_AUDIO: whether the Test's audio plays; the
// dialog shows "Stop &play" while TestDevice is not 0.
void OnTestAudioStarted(WPARAM device, LPARAM request);
// The options dialog's MM_MCINOTIFY: true when TestDevice's playback has
// ended for good (it is closed then), not played again for its loop.
bool OnTestAudioDone(HWND dialog, WPARAM flags, LPARAM device);

// Asks for the slot's device to be rewound and played again when its loop
// is on; true if it was asked.
bool ReplayIfLooping(AudioSlot slot, HWND window);
// Closes the slot's device (if any), also one still being opened; its field
// is 0 at once.
void CloseAudio(AudioSlot slot);
// The engine's reset ends the alarm's playback, and with it a waiting Close.
void CloseAlarmAudio();
// The user has seen the alarm (a click on the digits, Escape): its flashing
// and audio end; the engine's state, the countdown at zero or running
// again, stays as it is.
void DismissAlarm();
