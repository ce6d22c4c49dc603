// What happens when a countdown ends.
#include "engine/alarm.h"

void RunAlarmActions(HWND window, const EventStamp* stamp) {}
void OnAlarmAudioDone(WPARAM flags, LPARAM device) {}
void OnAlarmEndTimer(HWND window) {}
