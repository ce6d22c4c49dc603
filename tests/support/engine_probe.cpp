// Whether the program under test has its engine.
#include "tests/support/engine_probe.h"

#include "tests/support/driver.h"

namespace driver {

bool CountdownEngineRuns(const std::string& dir) {
  const std::string ini = Join(dir, "tolvatimer.ini");
  if (!WriteText(ini, "[General]\r\nMode=1\r\n[Countdown]\r\nStartTime=5000\r\n")) {
    return false;
  }
  Tolva tolva;
  bool runs = Start(&tolva, dir) && Close(&tolva) && ReadIni(ini)["General"]["LastTime"] == "5000";
  Kill(&tolva);
  DeleteFileA(ini.c_str());
  return runs;
}

}  // namespace driver
