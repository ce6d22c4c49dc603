// What happens when a countdown ends: flashing, launching, beeping, audio,
// then closing, restarting or counting up.
#pragma once
#include <windows.h>
#include "engine/time_base.h"

void RunAlarmActions(HWND window, const EventStamp* stamp);
void OnAlarmAudioDone(WPARAM flags, LPARAM device);
void OnAlarmEndTimer(HWND window);
