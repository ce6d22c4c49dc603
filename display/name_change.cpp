// When accessibility tools hear of a change of the shown text.
#include "display/name_change.h"

#include <cstring>

namespace {

constexpr uint64_t kPaceMs = 1000;

}  // namespace

NameChangeStep PaceNameChange(NameChangePacer* pacer, const char* text, uint64_t now, bool paced) {
  if (pacer->announced && std::strncmp(pacer->lastText, text, sizeof pacer->lastText - 1) == 0) {
    return {false, 0};
  }
  // Ticks only grow (the 32-bit counter is extended), so no wrap to mind.
  uint64_t since = now - pacer->lastTick;
  if (paced && pacer->announced && since < kPaceMs) {
    return {false, static_cast<uint32_t>(kPaceMs - since)};
  }
  pacer->announced = true;
  pacer->lastTick = now;
  std::strncpy(pacer->lastText, text, sizeof pacer->lastText - 1);
  pacer->lastText[sizeof pacer->lastText - 1] = '\0';
  return {true, 0};
}
