// The marker program (tests/support/marker_main.cpp) as the tests use it: a
// copy placed in a folder of the test's choice, and the runs it recorded.
#pragma once
#include <string>
#include <vector>

namespace driver {

// Copies marker.exe from beside the test program into `dir`; its path, or
// empty when the copy failed.
std::string InstallMarker(const std::string& dir);
// One line per run of the marker in `dir`: its arguments, each in brackets.
std::vector<std::string> MarkerRuns(const std::string& dir);

}  // namespace driver
