// The marker program as the tests use it.
#include "tests/support/marker.h"

#include <windows.h>

#include "tests/support/driver.h"

namespace driver {

std::string InstallMarker(const std::string& dir) {
  std::string source = ProgramPath();
  source = source.substr(0, source.rfind('\\') + 1) + "marker.exe";
  std::string target = Join(dir, "marker.exe");
  return CopyFileA(source.c_str(), target.c_str(), FALSE) ? target : std::string();
}

std::vector<std::string> MarkerRuns(const std::string& dir) {
  std::vector<std::string> runs;
  std::string text = ReadText(Join(dir, "marker-runs.txt"));
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) {
      break;  // a run still writing its line
    }
    runs.push_back(text.substr(pos, end - pos));
    pos = end + 1;
  }
  return runs;
}

}  // namespace driver
