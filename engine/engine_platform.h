// What the engine asks of the platform: the clock, two windowless timers,
// the toolbar, the display, the results list and the alarm. Portable
// declarations; app/engine_win.cpp implements them on Windows and the
// native tests stub them.
#pragma once
#include <cstdint>

#include "base/time_base.h"

// The program's one millisecond clock (the domain of every stamp's tick) and
// the local time now.
uint64_t EngineClock();
LocalTime EngineLocalTime();

// Windowless timers of the user-interface thread. Arming an existing refresh
// timer id re-times it in place; 0 arms a new one. A period of 0 means "as
// soon as the platform can". Each returns the timer's id (0 on failure).
uintptr_t EngineArmRefreshTimer(uintptr_t id, uint32_t periodMs);
uintptr_t EngineArmExpiryTimer(uint32_t periodMs);
void EngineKillTimer(uintptr_t id);

// The toolbar: the Start/Stop button's image and text by label index (0
// "Start", 1 "Stop"), and the enabled state of a button by its command.
void EngineShowStartStop(int32_t label);
void EngineEnableButton(int32_t command, int32_t enabled);

// The display. EngineClockText is the clock mode's text of the local time
// now. EngineTextChanged follows a change of displayText, whose first
// `firstChanged` characters stayed as they were.
const char* EngineClockText();
void EngineTextChanged(int firstChanged);
// A stop, a reset, a snap or the countdown's end: accessibility tools hear
// of the shown text at once, where running changes reach them at most once
// a second.
void EngineAnnounceText();
void EngineInvertDisplay();
// The normal picture comes back `afterMs` later; nothing waits for it.
void EngineEndSnapFeedback(int32_t afterMs);

// The results list.
int EngineResultCount();
void EngineAddResult(uint64_t time, const LocalTime* localTime, int live);
uint64_t EngineResultUnits(int row);
void EngineDeleteResult(int row);
void EngineUpdatePercentages(int count, uint64_t total);
void EngineClearResults();

// A reset ends what the alarm left running: first the flashing, then,
// once the new state is on screen, the alarm's audio. A user's reset also forgets the current stopwatch
// file and rebuilds the titles.
void EngineStopAlarm();
void EngineStopAlarmAudio();
void EngineForgetStopwatchFile();
// The countdown reached zero, inside the expiry timer's callback: the alarm
// is due. The platform runs it later, from a message of its own (it may show
// a message box or end the program, which a timer callback must not), and
// takes it with EngineTakeAlarm.
void EngineAlarmDue();
