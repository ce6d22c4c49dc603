// The settings store against real profile functions, and the message box.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <thread>

#include "app/app.h"
#include "app/settings.h"
#include "tests/support/driver.h"

namespace {

struct SettingsFile : ::testing::Test {
  char saved[MAX_PATH];
  void SetUp() override {
    lstrcpynA(saved, SettingsPath, MAX_PATH);
    char dir[MAX_PATH];
    GetTempPathA(MAX_PATH, dir);
    std::snprintf(SettingsPath, MAX_PATH, "%stolva-settings-%lu.ini", dir, GetCurrentProcessId());
    DeleteFileA(SettingsPath);
  }
  void TearDown() override {
    DeleteFileA(SettingsPath);
    lstrcpynA(SettingsPath, saved, MAX_PATH);
  }
  void Write(const char* text) {
    FILE* f = std::fopen(SettingsPath, "wb");
    std::fputs(text, f);
    std::fclose(f);
  }
};

}  // namespace

TEST_F(SettingsFile, ResolvesTheNameInTheCurrentDirectory) {
  char cwd[MAX_PATH];
  GetCurrentDirectoryA(MAX_PATH, cwd);
  lstrcpynA(SettingsPath, "tolvatimer.ini", MAX_PATH);
  ResolveSettingsPath();
  EXPECT_EQ(std::string(SettingsPath), std::string(cwd) + "\\tolvatimer.ini");
}

TEST_F(SettingsFile, ReadsTheTableOfTheTimeFormatSection) {
  Write("[TimeFormat]\r\nHours=no\r\nMinutes=YESsir\r\nSeconds=maybe\r\nDecimalsAre=25x\r\nLeftmostZeros=\r\n"
        "Name=Digits\r\nRound=2\r\n[Other]\r\nRound=1\r\n");
  int32_t hours = 7, minutes = 7, seconds = 7, decimalsAre = 7, leftmost = 7, round = 7;
  char name[8] = "unset";
  const SettingEntry table[7] = {
      {"Hours", SettingYesNo, &hours, 1, 0},
      {"Minutes", SettingYesNo, &minutes, 0, 0},
      {"Seconds", SettingYesNo, &seconds, 1, 0},       // unreadable: the default
      {"DecimalsAre", SettingInt, &decimalsAre, 100, 0},
      {"LeftmostZeros", SettingInt, &leftmost, 2, 0},  // empty: the default
      {"Name", SettingString, name, reinterpret_cast<intptr_t>("none"), sizeof name},
      {"Round", 9, &round, 0, 0},                      // unknown kind: skipped
  };
  ReadSettingsTable("TimeFormat", table);
  EXPECT_EQ(hours, 0);
  EXPECT_EQ(minutes, 1);
  EXPECT_EQ(seconds, 1);
  EXPECT_EQ(decimalsAre, 25);
  EXPECT_EQ(leftmost, 2);
  EXPECT_STREQ(name, "Digits");
  EXPECT_EQ(round, 7);
}

TEST_F(SettingsFile, WritesAndReadsBackNegativeAndSixtyFourBitValues) {
  EXPECT_TRUE(WriteIntSetting("WindowPos", "XNormal", -1200));
  EXPECT_TRUE(WriteUint64Setting("General", "LastTime", 18446744073709547616ull));
  EXPECT_EQ(ReadIntSetting("WindowPos", "XNormal", 0), -1200);
  EXPECT_EQ(ReadUint64Setting("General", "LastTime"), 18446744073709547616ull);
  EXPECT_EQ(ReadUint64Setting("General", "Missing"), 0u);
  EXPECT_EQ(ReadIntSetting("General", "Missing", 42), 42);
  char text[32];
  GetPrivateProfileStringA("WindowPos", "XNormal", "", text, sizeof text, SettingsPath);
  EXPECT_STREQ(text, "-1200");
}

TEST(ShowMessage, TakesItsTitleFromTheIconBits) {
  app.instance = GetModuleHandleA(nullptr);
  struct Case {
    UINT flags;
    const char* title;
  } cases[] = {
      {MB_ICONWARNING, "Tolva Timer - Warning"},
      {MB_ICONERROR, "Tolva Timer - Error"},
      {MB_ICONQUESTION | MB_YESNO, "Tolva Timer - Question"},
      {MB_ICONINFORMATION, "Tolva Timer - Information"},
      {MB_OK, "Tolva Timer - Information"},
  };
  for (const Case& c : cases) {
    std::string title, text;
    std::thread reader([&] {
      // The box belongs to this process; find it, read it and close it.
      // Other test programs may show dialogs at the same time: look only at
      // this process's windows.
      for (int i = 0; i < 500 && title.empty(); ++i) {
        HWND box = driver::FindWindowOf("#32770", GetCurrentProcessId(), 0);
        if (box != nullptr) {
          char buffer[256];
          GetWindowTextA(box, buffer, sizeof buffer);
          title = buffer;
          GetDlgItemTextA(box, 0xFFFF, buffer, sizeof buffer);
          text = buffer;
          PostMessageA(box, WM_CLOSE, 0, 0);
          PostMessageA(box, WM_COMMAND, IDNO, 0);
        }
        Sleep(10);
      }
    });
    ShowMessage(c.flags, "%d apples and %s", 3, "pears");
    reader.join();
    EXPECT_EQ(title, c.title) << c.flags;
    EXPECT_EQ(text, "3 apples and pears");
  }
}
