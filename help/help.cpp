// Help.
#include "help/help.h"

void ShowContextHelp(HWND window, int topic, const char* windowType) {}
void ShowHelpContents(HWND window) {}
void OpenWebHelp(const char* page) {}
