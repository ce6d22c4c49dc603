// Help: the compiled help file beside the program and the web help pages.
#pragma once
#include <windows.h>

void ShowContextHelp(HWND window, int topic, const char* windowType);
void ShowHelpContents(HWND window);
void OpenWebHelp(const char* page);
