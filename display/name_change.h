// When accessibility tools hear of a change of the shown text. A reader
// that follows the digits window hears the result, not a stream of
// hundredths: while the engine runs a change is announced at most once a
// second, anything else at once. A text that changes only once a second
// is heard at each change, with no wake-up of its own. Portable.
#pragma once
#include <cstdint>

struct NameChangePacer {
  bool announced;       // anything announced yet
  uint64_t lastTick;    // when the last announcement was made
  char lastText[32];    // what it said
  bool holding;         // a change since then was held back
};

struct NameChangeStep {
  bool announce;     // announce `text` now; it is noted as the last announcement
  uint32_t laterMs;  // not now, but in this many milliseconds; 0: nothing to announce
};

// What to do about `text` shown at tick `now`. A text equal to the last
// announced one is never announced (its name did not change); another one
// is, at once when `paced` is false (the engine is not running, or a stop,
// reset, snap or expiry wants it heard now) or a second or more after the
// last announcement, else when that second is over: a change held back is
// not lost when no other change follows it. The first change after an
// announcement is heard at once when it comes a little before the second
// is over: the wake-ups of a display of whole seconds come a few
// milliseconds early or late, and such a change is not held back for the
// rest of its second. Any later one waits for the whole second.
NameChangeStep PaceNameChange(NameChangePacer* pacer, const char* text, uint64_t now, bool paced);
