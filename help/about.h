// The About box.
#pragma once
#include <windows.h>

void ShowAboutBox(HWND owner);
