// When the running display next needs a refresh: the moment its text next
// changes, worked out from the time format and the rounding mode, and the
// timing of the refresh timer for it. Portable: the engine passes the ticks
// in and arms the timer through engine/engine_platform.h.
#pragma once
#include <cstdint>

#include "base/time_base.h"

// The platform lengthens shorter timer periods to this (USER_TIMER_MINIMUM).
constexpr uint32_t kShortestTimerPeriod = 10;

// How far ahead of a text change the refresh timer is armed. A timer wakes
// the thread a little after its time: the period counts from a clock read
// in whole milliseconds, and Wine's server rounds its timeouts up to the
// next millisecond, 1 to 2 ms late in all. A wake that comes before the
// change shows the text due within this lead.
constexpr uint32_t kWakeLead = 1;

// A wake later than this after its time re-arms the timer.
constexpr uint32_t kWakeLateness = 3;

// Milliseconds until FormatTime's text of `value` changes while the value
// moves by `direction` (+1 counting up, -1 counting down) each millisecond:
// at least 1. Follows the rightmost shown unit, the rounding mode and the
// sign: a countdown at zero changes at -1, a negative value counting up
// loses its minus sign at zero.
uint64_t MsToTextChange(int64_t value, int direction);

// Milliseconds until the clock's text changes: the next second of `now`,
// and one more, because the local time and the tick are two readings.
uint64_t MsToClockTextChange(const LocalTime& now);

// The refresh timer as it was last armed: it fires at `due`, then every
// `period` ms, keeping its phase, skipping the periods it missed.
struct RefreshSchedule {
  uint64_t due;
  uint32_t period;
  uint64_t lastWake;  // the tick the last wake was due at: the refresh rate counts from it
  uint64_t change;    // the text change the armed wake is for
};

extern RefreshSchedule refreshSchedule;  // owned by engine/refresh_schedule.cpp

// The tick of the next wake for a text that next changes at `change`: `lead`
// ms before it, but never before one refresh period after the last wake. A
// text that changes faster is shown at that rate, each wake one period
// after the last.
uint64_t NextWake(uint64_t change, uint64_t lastWake, uint32_t period, uint32_t lead);

// The moment whose text a wake at `now` shows: the change the wake was
// armed for when that is within the lead, else `now`.
uint64_t ShownMoment(uint64_t now);

// A wake of the refresh timer at `now`: the schedule moves on to the timer's
// next period, past the ones it missed while the thread was held up.
void NoteRefreshWake(uint64_t now);

// The period to arm the refresh timer with at `now` so that it fires at
// `wake`, or 0 when the timer as armed already fires then.
uint32_t RetimeRefresh(uint64_t now, uint64_t wake);

// A new refresh timer armed at `now` with `period`; the arming counts as a
// wake for the refresh rate.
void StartRefreshSchedule(uint64_t now, uint32_t period);
