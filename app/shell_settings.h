// Sections "General" and "Display": keys of several owners, each section
// one table, read when the main window is created and written at exit.
#pragma once
#include <cstdint>

// "Mode" and "LastTime". A mode the program does not have reads as the
// stopwatch, so the engine and the menu agree on it; "LastTime" primes the
// engine's time until the start-up reset replaces it.
void ReadGeneralSettings();
// "AlwaysOnTop" (absent: the mode read from "WindowPos", so ReadWindowPos
// comes first), "MinimizeToTray", "RefreshFreq" and "Flash".
void ReadDisplaySettings();

// `lastTime` is the shown value at the moment of the message that ends the
// program. Each returns false when a write failed.
bool WriteGeneralSettings(uint64_t lastTime);
bool WriteDisplaySettings();
