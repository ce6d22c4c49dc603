// Colours of the digits and background, section "Colors", flashing and the
// Snap inversion.
#pragma once
#include <windows.h>

extern COLORREF backgroundColour;  // the system button face while useSystemColours; owned by display/colours.cpp
extern COLORREF digitsColour;      // the system button text while useSystemColours; owned by display/colours.cpp
extern bool useSystemColours;  // owned by display/colours.cpp
extern bool flashInverted;  // owned by display/colours.cpp
extern bool flashing;  // owned by display/colours.cpp
extern HBRUSH backgroundBrush;  // exists only while !useSystemColours; owned by display/colours.cpp
extern HBRUSH digitsBrush;  // likewise; owned by display/colours.cpp

void LoadColourSettings();
void LoadSystemColours();
// The digits window's creation and destruction: the two brushes (unless the
// system colours are in use) and the picture's text colour.
void CreateColourBrushes();
void DeleteColourBrushes();

// The background of the colour rule: what the picture is filled with now,
// and the matching value for the main window's class background in the
// compact mode (a system colour index + 1 for the system colours).
HBRUSH CurrentBackgroundBrush();
HBRUSH CompactClassBrush();
COLORREF CurrentBackgroundColour();

void OnSystemColoursChanged();
void ToggleFlash();
void StartFlashing();
void StopFlashing();
void InvertDisplay();
// Commands 40012 (`digits` 0) and 40013 (`digits` 1).
void ChooseColour(HWND owner, int digits);
void RestoreSystemColours();

// Plays one record of the recorded compact frame with the system's edge
// colours replaced by the program's current colours.
int CALLBACK RecolourFrameRecord(HDC dc, HANDLETABLE* table, const ENHMETARECORD* record, int count, LPARAM data);

// The two shades of the recoloured frame's shaded sides.
COLORREF DarkerShade(COLORREF colour);
COLORREF LighterShade(COLORREF colour);
