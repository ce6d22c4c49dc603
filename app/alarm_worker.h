// The alarm's platform calls that may wait, kept off the interface thread:
// the alarm's worker thread opens, plays, rewinds and closes its audio and
// launches its program, one request after another in the order they were
// made; the PC speaker's beep plays on a short-lived thread of its own.
// Every function here returns at once.
#pragma once
#include <windows.h>

#include <mmsystem.h>

#include <cstdint>

// The two playbacks the alarm keeps apart: a real expiry's and a Test's.
enum class AudioSlot : uint32_t { Alarm = 0, Test = 1 };

// Opens `path` and plays it from the start, its end notified to `window`
// (MM_MCINOTIFY); what the slot played before is closed first, as its alias
// (the window's handle) is taken until then. `window` then hears
// WM_APP_AUDIO: wParam the device, or 0 when the file did not open or play
// (nothing is left open then); lParam `request`. False when nothing could
// be asked (no worker thread), and nothing will be heard.
bool PlayInWorker(AudioSlot slot, HWND window, const char* path, uint32_t request);
// Rewinds the slot's device and plays it again; `window` hears WM_APP_AUDIO
// as for PlayInWorker, with 0 when it could not play (the device is closed).
void ReplayInWorker(AudioSlot slot, HWND window, uint32_t request);
// Closes the slot's device, also one whose opening is still to come.
void StopInWorker(AudioSlot slot);
// Opens the alarm's command line through the shell, with `window` as the
// owner of what the shell shows. The result is not examined.
void LaunchInWorker(HWND window, const char* commandLine);
// The exit: the worker finishes what it was asked (a launch, a close), for
// at most a few seconds, closes what still plays and ends.
void EndAlarmWorker();

// Beeps the PC speaker: true if the beep plays, false when an earlier one
// still plays (the new one is dropped) or no thread could be started.
bool StartBeep(uint16_t frequency, uint16_t durationMs);
// The speaker's call, made on the beep's thread. On Windows it holds its
// thread for the whole duration; Wine's returns at once. In-process tests
// put a stand-in here that holds its thread as Windows does.
extern BOOL(WINAPI* beepSound)(DWORD frequency, DWORD durationMs);
