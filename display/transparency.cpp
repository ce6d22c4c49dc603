// Transparency and the digits-only mode.
#include "display/transparency.h"

bool digitsOnlyActive = false;

void ApplyDigitsOnly() {}
void EnterDigitsOnly() {}
void LeaveDigitsOnly() {}
void RenderLayered() {}
void ShowTransparencyDialog(HWND owner) {}
