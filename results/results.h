// The results window "qolt_results" and its list: one row per recorded moment.
#pragma once
#include <windows.h>
#include <cstdint>
#include "engine/time_base.h"

void CreateResultsWindow();
void ApplyResultsWindowPlacement();
void ShowResultsWindow();
int AddResult(uint64_t time, const LocalTime* localTime, int live);
void RecomputeResults();
void ClearResults();
int ResultCount();
uint64_t ResultUnits(int row);
void DeleteResult(int row);
void UpdatePercentages(int count, uint64_t total);
