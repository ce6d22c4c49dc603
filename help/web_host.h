// A small host for one embedded control in a dialog, written for the About
// box's web browser. It answers the same protocol as the platform's control
// host class of that name: the window text names the control's class (a
// CLSID in braces), the control is created and activated in place when the
// window is created, and the registered message "WM_ATLGETCONTROL" returns
// the control's IUnknown, AddRef'ed for the caller.
#pragma once
#include <windows.h>
#include <ole2.h>

inline constexpr char kWebHostClass[] = "AtlAxWin90";

// Registers the host class for `instance` once; later calls do nothing.
// COM (OleInitialize) must be initialised on the thread that creates a host;
// without it the host stays empty and answers null.
bool RegisterWebHostClass(HINSTANCE instance);

// The hosted control (AddRef'ed; the caller releases it), or null.
IUnknown* GetHostedControl(HWND host);
