// When accessibility tools hear of a change of the shown text.
#include "display/name_change.h"

#include <cstring>

namespace {

constexpr uint64_t kPaceMs = 1000;
// How early in the second a first change still counts as the second's:
// more than a busy machine delays a timer, far less than a tenth's step.
constexpr uint64_t kEarlyMs = 50;

}  // namespace

NameChangeStep PaceNameChange(NameChangePacer* pacer, const char* text, uint64_t now, bool paced) {
  if (pacer->announced && std::strncmp(pacer->lastText, text, sizeof pacer->lastText - 1) == 0) {
    return {false, 0};
  }
  // Ticks only grow (the 32-bit counter is extended), so no wrap to mind.
  uint64_t since = now - pacer->lastTick;
  bool due = since >= kPaceMs || (!pacer->holding && since + kEarlyMs >= kPaceMs);
  if (paced && pacer->announced && !due) {
    pacer->holding = true;
    return {false, static_cast<uint32_t>(kPaceMs - since)};
  }
  pacer->announced = true;
  pacer->holding = false;
  pacer->lastTick = now;
  std::strncpy(pacer->lastText, text, sizeof pacer->lastText - 1);
  pacer->lastText[sizeof pacer->lastText - 1] = '\0';
  return {true, 0};
}
