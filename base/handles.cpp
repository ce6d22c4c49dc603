// The instance and the main window's handle.
#include "base/handles.h"

namespace {
HINSTANCE instance;  // written only by SetProgramInstance
HWND mainWindow;     // written only by SetMainWindowHandle
}  // namespace

HINSTANCE ProgramInstance() { return instance; }
HWND MainWindowHandle() { return mainWindow; }

void SetProgramInstance(HINSTANCE value) { instance = value; }
void SetMainWindowHandle(HWND window) { mainWindow = window; }
