// Keyboard helpers for a control that is pressed from the keyboard in a
// window run by the dialog manager (IsDialogMessage): the toolbar's
// buttons, the About box's links.
#pragma once
#include <windows.h>

// WM_GETDLGCODE of a subclassed control: the control's own code, `wanted`,
// and Enter for itself (the dialog manager would press the default button
// with it). `msg` is the message's lParam.
LRESULT DialogCodeWithEnter(HWND control, WPARAM wParam, LPARAM msg, LRESULT wanted);
// A key press's first WM_KEYDOWN, not the keyboard's repeat: a held key
// presses once.
bool FirstPress(LPARAM keyFlags);
// WM_PAINT of a subclassed control that draws no focus itself: its own
// painting, then a focus rectangle where `focusRect` puts it (false: none),
// while the control has the focus.
void PaintWithFocusRect(HWND control, bool (*focusRect)(HWND control, HDC dc, RECT* r));
