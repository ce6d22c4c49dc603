// Start-up, the message loop and the orderly end of the program.
#include "app/app.h"

AppState app{};
