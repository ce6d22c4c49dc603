// When accessibility tools hear of a change of the shown text.
#include "display/name_change.h"

#include <cstring>

namespace {

constexpr uint64_t kPaceMs = 1000;

}  // namespace

bool PaceNameChange(NameChangePacer* pacer, const char* text, uint64_t now, bool paced) {
  if (pacer->announced && std::strncmp(pacer->lastText, text, sizeof pacer->lastText - 1) == 0) {
    return false;
  }
  // Ticks only grow (the 32-bit counter is extended), so no wrap to mind.
  if (paced && pacer->announced && now - pacer->lastTick < kPaceMs) {
    return false;
  }
  pacer->announced = true;
  pacer->lastTick = now;
  std::strncpy(pacer->lastText, text, sizeof pacer->lastText - 1);
  pacer->lastText[sizeof pacer->lastText - 1] = '\0';
  return true;
}
