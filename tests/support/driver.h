// Driving the real TolvaTimer.exe from a test program under Wine: start it in
// a fresh directory, find its windows, send it commands and input, read its
// titles, settings file and the clipboard, take screenshots, close it. One
// include for a test; the parts are by concern.
#pragma once

#include "tests/support/driver_input.h"     // keys, pointer, clipboard, the desktop lock
#include "tests/support/driver_pictures.h"  // the screen and windows as pixels, backdrops
#include "tests/support/driver_program.h"   // the process, its windows, folder and files
