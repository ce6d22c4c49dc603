// The About box (dialog 110): the product's name, version, rights notice and
// links above a live page of the product site in an embedded web browser,
// which the box grows to show once the page has loaded.
#pragma once
#include <windows.h>

// Command 40003: the modal About box owned by `owner`.
void ShowAboutBox(HWND owner);

INT_PTR CALLBACK AboutDialogProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam);
