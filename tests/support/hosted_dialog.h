// The program's own dialogs hosted modeless in a test program, to be driven
// by messages from the test's thread.
#pragma once
#include <windows.h>

namespace driver {

// Creates dialog `resource` of this module with `procedure` and `param`, shown
// but off the screen and inactive: other test programs may be taking
// screenshots or need the focus meanwhile. Null when it could not be created.
HWND HostDialog(int resource, DLGPROC procedure, LPARAM param);

}  // namespace driver
