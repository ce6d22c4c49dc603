// The process entry point. The command line is not read.
#include <windows.h>

#include "app/startup.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
  return RunTolvaTimer(instance, showCommand);
}
