// Colours of the digits and background, section "Colors", flashing and the
// Snap inversion.
#pragma once
#include <windows.h>

#include <cstdint>

// The two colours of the display, their brushes and the phase of flashing.
struct ColourState {
  COLORREF backgroundColour = 0;     // the system button face while useSystemColours
  COLORREF digitsColour = 0;         // the system button text while useSystemColours
  HBRUSH backgroundBrush = nullptr;  // exists only while !useSystemColours
  HBRUSH digitsBrush = nullptr;      // likewise
  bool useSystemColours = true;      // both colours follow the system's button colours
  bool flashInverted = false;        // the inverted phase of flashing is shown
  bool flashing = false;             // flashing is under way (the digits window's TIMER_FLASH runs)
  bool flashOnce = false;            // the first toggle ends it
  bool lapInverted = false;          // a lap's inversion is on the screen
  bool compactStrip = false;         // the main window's class background shows the colour rule
};

extern ColourState colours;  // owned by display/colours.cpp

// Which of the two colours the colour dialog changes.
enum class ColourKind { Background, Digits };

void LoadColourSettings();
// The keys of "Colors" that a colour command changed in this run. False
// when a write failed.
bool WriteColourSettings();
void LoadSystemColours();
// The digits window's creation: the two brushes (unless the system colours
// are in use) and the picture's text colour.
void CreateColourBrushes();
// Deletes the brushes that exist and forgets them; safe to call twice.
void ReleaseColourBrushes();
// Whether the display looks as the system's button colours would: the
// system colours in their normal phase. Otherwise the compact mode paints
// its own frame and the normal window needs the button-face class brush back.
bool LooksLikeSystemColours();

// The background of the colour rule: what the picture is filled with now,
// and the matching value for the main window's class background in the
// compact mode (a system colour index + 1 for the system colours).
HBRUSH CurrentBackgroundBrush();
HBRUSH CompactClassBrush();
// The main window's class background, which this file alone sets: in the
// compact mode the strip around the digits window is the colour rule's
// background and follows the colours and the flashing; in the normal mode
// it is the button face. app/window_modes.cpp tells it the mode.
void SetMainClassBrush(bool compact);
// The colour CurrentBackgroundBrush paints with.
COLORREF CurrentBackgroundBrushColour();
COLORREF CurrentBackgroundColour();

void OnSystemColoursChanged();
void ToggleFlash();
// Inverted at once, then every second the other phase; OneSecond ends at
// the first change back.
enum class FlashLength { UntilStopped, OneSecond };
void StartFlashing(FlashLength length = FlashLength::UntilStopped);
void StopFlashing();
// A lap's feedback: InvertDisplay shows the picture inverted at once (a lap
// while one is shown keeps it); EndLapInversionAfter puts the normal
// picture back `ms` later by a one-shot timer, at once for 0 or less, so
// the thread goes on taking messages meanwhile. Until then the text's
// changes are drawn off screen only, and the inverted picture stays as it
// was taken. ForgetLapInversion is the digits window's end.
void InvertDisplay();
void EndLapInversionAfter(int32_t ms);
void EndLapInversion();
void ForgetLapInversion();
// Commands 40012 (the background) and 40013 (the digits).
void ChooseColour(HWND owner, ColourKind which);
void RestoreSystemColours();

// Plays one record of the recorded compact frame with the system's edge
// colours replaced by the program's current colours.
int CALLBACK RecolourFrameRecord(HDC dc, HANDLETABLE* table, const ENHMETARECORD* record, int count, LPARAM data);

// The two shades of the recoloured frame's shaded sides.
COLORREF DarkerShade(COLORREF colour);
COLORREF LighterShade(COLORREF colour);
