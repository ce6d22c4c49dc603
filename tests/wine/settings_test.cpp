// The settings store against real profile functions, and the message box.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "app/shell_settings.h"
#include "base/handles.h"
#include "base/message.h"
#include "base/settings.h"
#include "engine/engine.h"
#include "tests/support/driver.h"
#include "tests/wine/fresh_settings.h"

namespace {

struct SettingsFile : ::testing::Test {
  char saved[MAX_PATH];
  void SetUp() override {
    lstrcpynA(saved, SettingsPath, MAX_PATH);
    UseFreshSettingsFile("tolva-settings");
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

namespace {

// A codec that stores a number as "<n>" to show that coded rows go through it.
void DecodeBracketed(const char* text, void* value) {
  *static_cast<int32_t*>(value) = std::atoi(text + (text[0] == '<' ? 1 : 0));
}
void EncodeBracketed(const void* value, char* text) {
  std::snprintf(text, kSettingTextSize, "<%d>", static_cast<int>(*static_cast<const int32_t*>(value)));
}
const SettingCodec kBracketed = {DecodeBracketed, EncodeBracketed};

}  // namespace

// One table serves both ways: the save writes every row marked written and
// no other, and reading the file back gives each kind its value again.
TEST_F(SettingsFile, ATableWritesItsWrittenRowsAndReadsThemBack) {
  int32_t number = -1200, kept = 7, yes = 1, coded = 42, readOnly = 5;
  uint64_t time = 18446744073709547616ull;
  uint16_t frequency = 65535;
  uint32_t flags = 0x41;
  char text[16] = "Digits";
  char quoted[32] = "\"C:\\My Programs\\x.exe\"";
  const SettingEntry table[] = {
      IntSetting("Number", &number, 0, SettingWritten),
      IntSettingOrKept("Kept", &kept, SettingWritten),
      YesNoSetting("Yes", &yes, 0, SettingWritten),
      Uint64Setting("Time", &time, 5000, SettingWritten),
      Uint16Setting("Frequency", &frequency, 1000, SettingWritten),
      FlagSetting("Low", &flags, 0x01, SettingWritten),
      FlagSetting("Second", &flags, 0x02, SettingWritten),
      StringSetting("Text", text, sizeof text, "", SettingWritten),
      QuotedStringSetting("Quoted", quoted, sizeof quoted, "", SettingWritten),
      CodedSetting("Coded", &coded, &kBracketed, "<1>", SettingWritten),
      IntSetting("ReadOnly", &readOnly, 9, SettingReadOnly),
  };
  ASSERT_TRUE(WriteSettingsTable("Section", table));
  driver::IniFile ini = driver::ReadIni(SettingsPath);
  EXPECT_EQ(ini["Section"]["Number"], "-1200");
  EXPECT_EQ(ini["Section"]["Yes"], "Yes");
  EXPECT_EQ(ini["Section"]["Low"], "1");
  EXPECT_EQ(ini["Section"]["Second"], "0");
  EXPECT_EQ(ini["Section"]["Coded"], "<42>");
  EXPECT_EQ(ini["Section"].count("ReadOnly"), 0u);

  number = kept = yes = coded = readOnly = 0;
  time = frequency = 0;
  flags = 0x80;
  text[0] = quoted[0] = '\0';
  ReadSettingsTable("Section", table);
  EXPECT_EQ(number, -1200);
  EXPECT_EQ(kept, 7);
  EXPECT_EQ(yes, 1);
  EXPECT_EQ(time, 18446744073709547616ull);
  EXPECT_EQ(frequency, 65535);
  EXPECT_EQ(flags, 0x81u);  // other bits of the word stay
  EXPECT_STREQ(text, "Digits");
  EXPECT_STREQ(quoted, "\"C:\\My Programs\\x.exe\"");
  EXPECT_EQ(coded, 42);
  EXPECT_EQ(readOnly, 9);

  // Absent keys: the defaults, and for the kept kind what the owner set.
  ASSERT_TRUE(DeleteFileA(SettingsPath));
  kept = 33;
  ReadSettingsTable("Section", table);
  EXPECT_EQ(number, 0);
  EXPECT_EQ(kept, 33);
  EXPECT_EQ(time, 5000u);
  EXPECT_EQ(frequency, 1000);
  EXPECT_EQ(coded, 1);
}

// A key written only when changed: untouched, the file keeps what it holds
// (a hand-edited text, or nothing); once its owner marks it, it is written.
TEST_F(SettingsFile, AKeyWrittenWhenChangedWaitsForItsMark) {
  Write("[Section]\r\nHandEdited=12 apples\r\n");
  int32_t handEdited = 0, absent = 0, chosen = 0;
  bool handEditedMark = false, absentMark = false, chosenMark = false;
  const SettingEntry table[] = {
      IntSetting("HandEdited", &handEdited, 1, WrittenWhenChanged(&handEditedMark)),
      IntSetting("Absent", &absent, 2, WrittenWhenChanged(&absentMark)),
      IntSetting("Chosen", &chosen, 3, WrittenWhenChanged(&chosenMark)),
  };
  ReadSettingsTable("Section", table);
  chosen = 77;
  MarkSettingChanged(&chosenMark, true);
  MarkSettingChanged(&chosenMark, false);  // a later unchanged choice keeps the mark
  MarkSettingChanged(&absentMark, false);
  ASSERT_TRUE(WriteSettingsTable("Section", table));
  driver::IniFile ini = driver::ReadIni(SettingsPath);
  EXPECT_EQ(ini["Section"]["HandEdited"], "12 apples");
  EXPECT_EQ(ini["Section"].count("Absent"), 0u);
  EXPECT_EQ(ini["Section"]["Chosen"], "77");
}

TEST_F(SettingsFile, TheLapsInversionIsHeldToTwoSeconds) {
  struct Case {
    const char* text;  // null: key absent
    int32_t flash;
  };
  const Case cases[] = {{nullptr, 100}, {"1500", 1500}, {"2000", 2000}, {"2001", 2000},
                        {"60000", 2000}, {"0", 0},      {"-5", 0}};
  for (const Case& c : cases) {
    WritePrivateProfileStringA("Display", "Flash", c.text, SettingsPath);
    ReadDisplaySettings();
    EXPECT_EQ(SnapFlashTime, c.flash) << (c.text != nullptr ? c.text : "(absent)");
  }
}

TEST(ShowMessage, TakesItsTitleFromTheIconBits) {
  SetProgramInstance(GetModuleHandleA(nullptr));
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
