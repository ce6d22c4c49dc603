// The About box.
#include "help/about.h"

void ShowAboutBox(HWND owner) {}
