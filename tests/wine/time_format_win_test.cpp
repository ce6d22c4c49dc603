// The time format's Win32 side under Wine: the "TimeFormat" section, the
// user locale's separators and the clock text.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/settings.h"
#include "format/format_win.h"
#include "format/time_format.h"

namespace {

const TimeFormat kDefaults = {1, 1, 1, 1, 100, 2, Down, ':', '.'};

std::string TempIni() {
  char dir[MAX_PATH];
  GetTempPathA(sizeof dir, dir);
  return std::string(dir) + "tolva_time_format_test.ini";
}

}  // namespace

TEST(LoadTimeFormat, ReadsTheSectionWithItsDefaults) {
  struct Case {
    const char* section;
    TimeFormat expected;
  } cases[] = {
      {"", kDefaults},
      {"Hours=no\r\nMinutes=NO\r\nSeconds=yes\r\nDecimals=No\r\nDecimalsAre=25\r\nLeftmostZeros=4\r\nRound=2\r\n",
       {0, 0, 1, 0, 25, 4, Up, ':', '.'}},
      {"Hours=maybe\r\nDecimalsAre=-1\r\nLeftmostZeros=\r\nRound=x\r\n",
       {1, 1, 1, 1, 4294967295u, 2, Down, ':', '.'}},
      {"DecimalsAre=0\r\nRound=7\r\nLeftmostZeros=40\r\n", {1, 1, 1, 1, 0, 40, 7, ':', '.'}},
  };
  const std::string path = TempIni();
  lstrcpynA(SettingsPath, path.c_str(), MAX_PATH);
  for (const Case& c : cases) {
    std::string text = std::string("[TimeFormat]\r\n") + c.section;
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(file);
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, path.c_str());  // drop Wine's cached copy

    timeFormat = {9, 9, 9, 9, 9, 9, 9, ':', '.'};
    LoadTimeFormat();
    const TimeFormat& f = timeFormat;
    const TimeFormat& e = c.expected;
    EXPECT_EQ(f.hours, e.hours) << c.section;
    EXPECT_EQ(f.minutes, e.minutes) << c.section;
    EXPECT_EQ(f.seconds, e.seconds) << c.section;
    EXPECT_EQ(f.decimals, e.decimals) << c.section;
    EXPECT_EQ(f.decimalsAre, e.decimalsAre) << c.section;
    EXPECT_EQ(f.leftmostZeros, e.leftmostZeros) << c.section;
    EXPECT_EQ(f.round, e.round) << c.section;
    EXPECT_LE(std::strlen(FormatTime(-3723456)), 20u) << c.section;
  }
  DeleteFileA(path.c_str());
}

// The real GetLocaleInfoA path: the separators become the user locale's own
// items when those are one of the three characters, else the defaults.
TEST(LoadLocaleSeparators, TakesTheUserLocalesSeparators) {
  auto judged = [](LCTYPE type, char fallback) {
    char item[16] = "";
    int n = GetLocaleInfoA(LOCALE_USER_DEFAULT, type, item, sizeof item);
    bool one = n == 2 && (item[0] == ':' || item[0] == ',' || item[0] == '.');
    return one ? item[0] : fallback;
  };
  timeFormat.timeSeparator = 'x';
  timeFormat.decimalSeparator = 'x';
  LoadLocaleSeparators();
  EXPECT_EQ(timeFormat.timeSeparator, judged(LOCALE_STIME, ':'));
  EXPECT_EQ(timeFormat.decimalSeparator, judged(LOCALE_SDECIMAL, '.'));
  if (GetUserDefaultLCID() == MAKELCID(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), SORT_DEFAULT)) {
    EXPECT_EQ(timeFormat.timeSeparator, ':');
    EXPECT_EQ(timeFormat.decimalSeparator, '.');
  }
}

TEST(FormatClockTime, UsesTheLocaleTextOrFallsBackTo24Hours) {
  timeFormat.timeSeparator = '.';
  LocalTime afternoon = {2024, 5, 5, 3, 13, 2, 3, 0};
  std::string text = FormatClockTime(&afternoon);
  EXPECT_FALSE(text.empty());
  EXPECT_LE(text.size(), 20u);
  EXPECT_NE(text.find("02"), std::string::npos) << text;
  EXPECT_NE(text.find("03"), std::string::npos) << text;
  if (GetUserDefaultLCID() == MAKELCID(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), SORT_DEFAULT)) {
    EXPECT_EQ(text, "1:02:03 PM");
  }

  // A time the locale call rejects: the plain clock with the time separator.
  LocalTime broken = {2024, 5, 5, 3, 25, 2, 3, 0};
  EXPECT_STREQ(FormatClockTime(&broken), "25.02.03");

  // No time given: the current local time.
  EXPECT_GT(std::strlen(FormatClockTime(nullptr)), 0u);
  timeFormat = kDefaults;
}
