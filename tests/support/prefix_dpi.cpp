// The screen DPI of the Wine prefix for the programs a test starts.
#include "tests/support/prefix_dpi.h"

namespace driver {

namespace {

const char kDesktop[] = "Control Panel\\Desktop";

}  // namespace

PrefixDpi::PrefixDpi(DWORD dpi) {
  HKEY key = nullptr;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, kDesktop, 0, nullptr, 0, KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, &key,
                      nullptr) != ERROR_SUCCESS) {
    return;
  }
  DWORD size = sizeof old_;
  DWORD type = 0;
  had_ = RegQueryValueExA(key, "LogPixels", nullptr, &type, reinterpret_cast<BYTE*>(&old_), &size) == ERROR_SUCCESS &&
         type == REG_DWORD;
  ok_ = RegSetValueExA(key, "LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dpi), sizeof dpi) ==
        ERROR_SUCCESS;
  RegCloseKey(key);
}

PrefixDpi::~PrefixDpi() {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, kDesktop, 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS) {
    return;
  }
  if (had_) {
    RegSetValueExA(key, "LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&old_), sizeof old_);
  } else {
    RegDeleteValueA(key, "LogPixels");
  }
  RegCloseKey(key);
}

}  // namespace driver
