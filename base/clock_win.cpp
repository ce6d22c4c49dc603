// The program's one clock on Windows.
#include "base/clock_win.h"

#include <mmsystem.h>

#include <cstring>

static_assert(sizeof(LocalTime) == sizeof(SYSTEMTIME), "LocalTime mirrors SYSTEMTIME");

uint64_t NowTick() {
  // GetTickCount64 carries the high half; timeGetTime (1 ms resolution once
  // timeBeginPeriod(1) is in effect) the low half. Both count from system
  // start, on Windows and under Wine alike.
  return ExtendTick(timeGetTime(), GetTickCount64());
}

uint64_t TickFromEventTime(DWORD eventTime) {
  return ExtendTick(eventTime, GetTickCount64());
}

LocalTime CurrentLocalTime() {
  SYSTEMTIME st;
  GetLocalTime(&st);
  LocalTime t;
  std::memcpy(&t, &st, sizeof t);
  return t;
}

EventStamp StampFromMessage() {
  EventStamp stamp;
  stamp.tick = TickFromEventTime(static_cast<DWORD>(GetMessageTime()));
  stamp.localTime = CurrentLocalTime();
  return stamp;
}
