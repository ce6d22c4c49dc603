// The custom time dialog 114 hosted in this process: the fields follow the
// time format, show a value as the display would and store what they hold.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "base/handles.h"
#include "format/custom_time.h"
#include "format/time_format.h"
#include "help/help.h"
#include "resources/resource.h"
#include "tests/support/driver.h"
#include "tests/support/hosted_dialog.h"

namespace {

const int kEdits[4] = {IDC_TIME_HOURS, IDC_TIME_MINUTES, IDC_TIME_SECONDS, IDC_TIME_FRACTION};
const int kSpins[4] = {IDC_TIME_HOURS_SPIN, IDC_TIME_MINUTES_SPIN, IDC_TIME_SECONDS_SPIN, IDC_TIME_FRACTION_SPIN};

struct CustomTimeDialog : ::testing::Test {
  HWND dialog = nullptr;
  uint64_t value = 0;
  TimeFormat saved = timeFormat;

  void SetUp() override { SetProgramInstance(GetModuleHandleA(nullptr)); }
  void TearDown() override {
    if (dialog != nullptr) {
      DestroyWindow(dialog);
    }
    timeFormat = saved;
  }
  void Open(const TimeFormat& format, uint64_t start) {
    timeFormat = format;
    value = start;
    dialog = driver::HostDialog(IDD_CUSTOM_TIME, CustomTimeProc, reinterpret_cast<LPARAM>(&value));
    ASSERT_NE(dialog, nullptr);
  }
  void Close() {
    DestroyWindow(dialog);
    dialog = nullptr;
  }
  // The four fields as "text/enabled/high" ("-" for a disabled one).
  std::string Fields() const {
    std::string out;
    for (int i = 0; i < 4; ++i) {
      char text[32] = "";
      GetDlgItemTextA(dialog, kEdits[i], text, sizeof text);
      int low = -1, high = -1;
      SendDlgItemMessageA(dialog, kSpins[i], UDM_GETRANGE32, reinterpret_cast<WPARAM>(&low),
                          reinterpret_cast<LPARAM>(&high));
      bool enabled = IsWindowEnabled(GetDlgItem(dialog, kEdits[i])) != FALSE;
      bool spinEnabled = IsWindowEnabled(GetDlgItem(dialog, kSpins[i])) != FALSE;
      out += i > 0 ? " " : "";
      out += enabled && spinEnabled ? std::string(text) + "/" + std::to_string(low) + ".." + std::to_string(high)
                                    : "-";
    }
    return out;
  }
  void Command(int id) { SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
};

TimeFormat Format(int32_t hours, int32_t minutes, int32_t seconds, int32_t decimals, uint32_t decimalsAre,
                  int32_t round) {
  return TimeFormat{hours, minutes, seconds, decimals, decimalsAre, 2, round, ':', '.'};
}

}  // namespace

TEST_F(CustomTimeDialog, ShowsTheValueAsTheDisplayAndOkStoresTheFields) {
  const struct {
    const char* what;
    TimeFormat format;
    uint64_t value;
    const char* fields;
    uint64_t stored;  // OK without changes
  } cases[] = {
      {"the default format", Format(1, 1, 1, 1, 100, Down), 3723456, "1/0..32767 2/0..59 3/0..59 45/0..99",
       3723450},
      {"minutes leftmost", Format(0, 1, 1, 0, 100, Down), 7200000, "- 120/0..32767 0/0..59 -", 7200000},
      {"seconds leftmost in frames", Format(0, 0, 1, 1, 24, Down), 61500, "- - 61/0..32767 12/0..23", 61500},
      {"rounded up without a fraction", Format(1, 1, 1, 0, 100, Up), 1200, "0/0..32767 0/0..59 2/0..59 -", 2000},
      {"a negative value shows its magnitude", Format(1, 1, 1, 1, 100, Down),
       static_cast<uint64_t>(-1500), "0/0..32767 0/0..59 1/0..59 50/0..99", 1500},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Open(c.format, c.value);
    EXPECT_EQ(Fields(), c.fields);
    Command(IDOK);
    EXPECT_EQ(value, c.stored);
    Close();
  }
}

TEST_F(CustomTimeDialog, TypedNumbersAreAddedBeyondTheirRanges) {
  Open(Format(0, 1, 1, 1, 100, Down), 0);
  SetDlgItemTextA(dialog, IDC_TIME_MINUTES, "90");
  SetDlgItemTextA(dialog, IDC_TIME_SECONDS, "75");
  SetDlgItemTextA(dialog, IDC_TIME_FRACTION, "150");
  Command(IDOK);
  EXPECT_EQ(value, 90 * 60000u + 75000u + 1500u);
}

TEST_F(CustomTimeDialog, CancelKeepsTheValue) {
  Open(Format(1, 1, 1, 1, 100, Down), 3723456);
  SetDlgItemTextA(dialog, IDC_TIME_HOURS, "7");
  Command(IDCANCEL);
  EXPECT_EQ(value, 3723456u);
}

namespace {
std::string helpFile;  // what the dialog asked of the help viewer
UINT helpCommand = 0;
DWORD_PTR helpTopic = 0;
HWND WINAPI RecordHelp(HWND, LPCSTR file, UINT command, DWORD_PTR data) {
  helpFile = file;
  helpCommand = command;
  helpTopic = data;
  return nullptr;
}
}  // namespace

TEST_F(CustomTimeDialog, F1OpensItsContextTopic) {
  Open(Format(1, 1, 1, 1, 100, Down), 0);
  const HtmlHelpEntry saved = htmlHelp;
  htmlHelp = {nullptr, RecordHelp, false};
  lstrcpynA(helpFilePath, "C:\\TolvaTimer.chm", MAX_PATH);
  HELPINFO help{};
  help.cbSize = sizeof help;
  SendMessageA(dialog, WM_HELP, 0, reinterpret_cast<LPARAM>(&help));
  htmlHelp = saved;
  EXPECT_EQ(helpFile, "C:\\TolvaTimer.chm>context");
  EXPECT_EQ(helpCommand, 0x0Fu) << "HH_HELP_CONTEXT";
  EXPECT_EQ(helpTopic, 6u);
}

TEST_F(CustomTimeDialog, TheFractionIsLabelledWithItsUnit) {
  for (const auto& [decimalsAre, unit] : {std::pair<uint32_t, const char*>{10, "ds"}, {100, "cs"}, {1000, "ms"},
                                         {25, "1/25"}}) {
    Open(Format(1, 1, 1, 1, decimalsAre, Down), 0);
    char text[16] = "";
    GetDlgItemTextA(dialog, IDC_TIME_FRACTION_UNIT, text, sizeof text);
    EXPECT_STREQ(text, unit) << decimalsAre;
    Close();
  }
}

TEST_F(CustomTimeDialog, OkBeyondTheLongestTimeNamesTheFieldAndItsLargestNumberAndStaysOpen) {
  const struct {
    TimeFormat format;
    const char* typed[4];  // null: a field the format does not show
    int field;
    const char* largest;  // the field's number that is taken
    const char* message;
  } cases[] = {
      {Format(1, 1, 1, 1, 100, Down), {"99999999999", "0", "0", "0"}, 0, "32767",
       "Hours can be at most 32767 here."},
      {Format(0, 1, 1, 1, 100, Down), {nullptr, "2000000", "0", "0"}, 1, "1966079",
       "Minutes can be at most 1966079 here."},
      {Format(1, 1, 1, 1, 100, Down), {"32767", "59", "60", "0"}, 2, "59", "Seconds can be at most 59 here."},
      {Format(1, 1, 1, 1, 1000, Down), {"32767", "59", "59", "1000"}, 3, "999",
       "Milliseconds can be at most 999 here."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    Open(c.format, 1234);
    for (int i = 0; i < 4; ++i) {
      if (c.typed[i] != nullptr) {
        SetDlgItemTextA(dialog, kEdits[i], c.typed[i]);
      }
    }
    const std::string text = driver::TextOfMessageBox("Tolva Timer - Warning", [&] { Command(IDOK); });
    EXPECT_NE(text.find(c.message), std::string::npos) << text;
    EXPECT_TRUE(IsWindowVisible(dialog)) << "the dialog stays open";
    EXPECT_EQ(value, 1234u) << "nothing stored";
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, kEdits[c.field])) << "at the field to mend";

    SetDlgItemTextA(dialog, kEdits[c.field], c.largest);
    EXPECT_EQ(driver::TextOfMessageBox("Tolva Timer - Warning", [&] { Command(IDOK); }), "");
    EXPECT_FALSE(IsWindowVisible(dialog)) << "the largest number is taken";
    EXPECT_LE(value, uint64_t{32768} * 3600000 - 1);
    Close();
  }
}
