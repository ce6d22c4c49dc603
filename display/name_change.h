// When accessibility tools hear of a change of the shown text. A reader
// that follows the digits window hears the result, not a stream of
// hundredths: while the engine runs a change is announced at most once a
// second, anything else at once. Portable.
#pragma once
#include <cstdint>

struct NameChangePacer {
  bool announced;       // anything announced yet
  uint64_t lastTick;    // when the last announcement was made
  char lastText[32];    // what it said
};

// Whether `text` shown at tick `now` is announced; if so it is noted as the
// last announcement. A text equal to the last announced one never is (its
// name did not change); otherwise it is when `paced` is false (the engine
// is not running, or a stop, reset, snap or expiry wants it heard at once)
// or a second or more has passed since the last announcement.
bool PaceNameChange(NameChangePacer* pacer, const char* text, uint64_t now, bool paced);
