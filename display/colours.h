// Colours of the digits and background, flashing and the Snap inversion.
#pragma once
#include <windows.h>

extern bool useSystemColours;  // owned by display/colours.cpp
extern bool flashInverted;  // owned by display/colours.cpp
extern bool flashing;  // owned by display/colours.cpp
extern HBRUSH backgroundBrush;  // owned by display/colours.cpp
extern HBRUSH digitsBrush;  // owned by display/colours.cpp

void LoadColourSettings();
void OnSystemColoursChanged();
void ToggleFlash();
void StartFlashing();
void StopFlashing();
void InvertDisplay();
void ChooseColour(HWND owner, int digits);
void RestoreSystemColours();

// Plays one record of the recorded compact frame with the system's edge
// colours replaced by the program's current colours.
int CALLBACK RecolourFrameRecord(HDC dc, HANDLETABLE* table, const ENHMETARECORD* record, int count, LPARAM data);
