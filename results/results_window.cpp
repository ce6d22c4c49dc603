// The results window "qolt_results" and its list.
#include "results/results.h"

void CreateResultsWindow() {}
void ApplyResultsWindowPlacement() {}
void ShowResultsWindow() {}
int AddResult(uint64_t time, const LocalTime* localTime, int live) { return 0; }
void RecomputeResults() {}
void ClearResults() {}
int ResultCount() { return 0; }
uint64_t ResultUnits(int row) { return 0; }
void DeleteResult(int row) {}
void UpdatePercentages(int count, uint64_t total) {}
