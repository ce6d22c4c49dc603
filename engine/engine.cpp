// The engine: states and transitions.
#include "engine/engine.h"

Engine engine{};
int32_t SnapFlashTime = 100;

const int32_t ButtonStateTable[7][4] = {
    {-1, 1, 1, 1},  // StateInitial: the toolbar as created
    {0, 1, 0, 0},   // StateReset
    {1, 1, 1, 1},   // StateRunning
    {0, 1, 1, 1},   // StateStopped
    {0, 1, 0, 1},   // StateSnapped
    {0, 0, 0, 1},   // StateExpired
    {1, 0, 1, 1},   // StateClock
};

int EngineStart(const EventStamp* stamp) { return 0; }
int EngineStop(const EventStamp* stamp) { return 0; }
void EngineStartStop(const EventStamp* stamp, int origin) {}
int EngineSnap(const EventStamp* stamp) { return 0; }
void EngineReset(int source) {}
void EngineRefresh(int fromTimer) {}
void ApplyButtonState(int32_t row) {}
void PruneResultsAfterCustomTime(uint64_t units) {}

uint64_t EngineShownValue(uint64_t now) {
  return ShownValue(engine.EngineTime, engine.RefreshTimer != 0, engine.Mode, now);
}
