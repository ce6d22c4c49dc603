// The screen DPI of the Wine prefix for the programs a test starts.
#pragma once
#include <windows.h>

namespace driver {

// Sets HKCU\Control Panel\Desktop "LogPixels" to `dpi` while it lives and
// puts back what was there. Wine reads the value when a process starts, so
// programs started meanwhile run at `dpi` and this one keeps its own. The
// harness sets 96 at each start, so a test that died holding 144 leaves no
// trace in the next run.
class PrefixDpi {
 public:
  explicit PrefixDpi(DWORD dpi);
  ~PrefixDpi();
  PrefixDpi(const PrefixDpi&) = delete;
  PrefixDpi& operator=(const PrefixDpi&) = delete;
  bool ok() const { return ok_; }

 private:
  bool ok_ = false;
  bool had_ = false;
  DWORD old_ = 0;
};

}  // namespace driver
