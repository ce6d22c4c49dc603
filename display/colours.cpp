// Colours of the digits and background, flashing and the Snap inversion.
#include "display/colours.h"

bool useSystemColours = true;
bool flashInverted = false;
bool flashing = false;
HBRUSH backgroundBrush = nullptr;
HBRUSH digitsBrush = nullptr;

void LoadColourSettings() {}
void OnSystemColoursChanged() {}
void ToggleFlash() {}
void StartFlashing() {}
void StopFlashing() {}
void InvertDisplay() {}
void ChooseColour(HWND owner, int digits) {}
void RestoreSystemColours() {}
int CALLBACK RecolourFrameRecord(HDC dc, HANDLETABLE* table, const ENHMETARECORD* record, int count, LPARAM data) {
  return PlayEnhMetaFileRecord(dc, table, record, count);
}
