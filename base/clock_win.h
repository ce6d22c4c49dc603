// The program's one clock on Windows: 64-bit milliseconds since the system
// started, with the resolution of timeGetTime. Message times and input-event
// times (32-bit ticks of the same counter) are placed on it by ExtendTick.
#pragma once
#include <windows.h>

#include "base/time_base.h"

uint64_t NowTick();
uint64_t TickFromEventTime(DWORD eventTime);  // a message's or input event's 32-bit time
LocalTime CurrentLocalTime();
EventStamp StampFromMessage();  // GetMessageTime and the local time now
