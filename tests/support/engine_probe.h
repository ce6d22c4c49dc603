// Whether the program under test has its engine: a build that merges the
// program's parts one by one may lack it for a while, and the end-to-end tests
// that need a running countdown skip then instead of failing.
#pragma once
#include <string>

namespace driver {

// Starts the program once in `dir` in countdown mode with a start time of
// 5000 ms and closes it at once: with the engine its reset shows, and its exit
// saves, exactly the start time. The settings file in `dir` is removed again.
bool CountdownEngineRuns(const std::string& dir);

}  // namespace driver
