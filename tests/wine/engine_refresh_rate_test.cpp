// The refresh rate in process: "Display"/"RefreshFreq" from the file and the
// slider dialog, whose Cancel puts the rate back.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/app.h"
#include "app/shell_settings.h"
#include "base/handles.h"
#include "base/settings.h"
#include "engine/refresh_rate.h"
#include "resources/resource.h"
#include "tests/support/driver.h"
#include "tests/wine/fresh_settings.h"

namespace {

// Checks that RefreshFreq follows both the settings file and the slider of the modal dialog.
// RunDialog gives the driver a step and the call that opens the dialog; the step works the open
// dialog through messages and posts IDOK or IDCANCEL as its last act. What the step sees is stored
// in the test's own variables and compared once the dialog has closed.
void RunDialog(const std::function<void(HWND)>& step) {
  driver::WithModalDialog("Tolva Stopwatch - Refresh rate", step, [] { ShowRefreshRateDialog(nullptr); });
}

std::string Label(HWND dialog) {
  char text[32] = "";
  GetDlgItemTextA(dialog, IDC_REFRESH_VALUE, text, sizeof text);
  return text;
}

// Moves the slider as the user would: position, then the scroll message.
void Slide(HWND dialog, int position) {
  HWND slider = GetDlgItem(dialog, IDC_REFRESH_SLIDER);
  SendMessageA(slider, TBM_SETPOS, TRUE, position);
  // TBM_SETPOS moves the thumb without telling the parent, so the dialog learns of the new
  // position from this message.
  SendMessageA(dialog, WM_VSCROLL, MAKEWPARAM(TB_THUMBPOSITION, position), reinterpret_cast<LPARAM>(slider));
}

TEST(RefreshRate, TheFileGivesTheRateHeldToAUsableRange) {
  UseFreshSettingsFile("tolva_refresh_test");
  struct Case {
    const char* text;  // null: key absent
    int32_t freq;
  };
  // Zero, negative numbers and words give the default of 100, as an absent key does, while 5000 is
  // cut to the upper limit of 1000.
  const Case cases[] = {{nullptr, 100}, {"7", 7}, {"0", 100}, {"-3", 100}, {"often", 100}, {"5000", 1000}};
  for (const Case& c : cases) {
    // A null text deletes the key.
    WritePrivateProfileStringA("Display", "RefreshFreq", c.text, SettingsPath);
    ReadDisplaySettings();
    EXPECT_EQ(RefreshFreq, c.freq) << (c.text != nullptr ? c.text : "(absent)");
  }
  DeleteFileA(SettingsPath);
}

TEST(RefreshRate, TheSliderSetsTheRateAtOnceAndCancelPutsItBack) {
  SetProgramInstance(GetModuleHandleA(nullptr));
  // Different from the default of 100, so a restored rate cannot be mistaken for a default one.
  RefreshFreq = 25;
  std::string opened, bottom, top;
  int position = 0;
  int32_t whileOpen = 0;
  RunDialog([&](HWND dialog) {
    opened = Label(dialog);
    position = static_cast<int>(SendDlgItemMessageA(dialog, IDC_REFRESH_SLIDER, TBM_GETPOS, 0, 0));
    Slide(dialog, 100);  // the bottom end
    bottom = Label(dialog);
    whileOpen = RefreshFreq;
    Slide(dialog, 1);  // the top end
    top = Label(dialog);
    // Posted and not sent, so the step returns before the dialog handles its closing.
    PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
  });
  EXPECT_EQ(opened, "25 Hz");
  EXPECT_EQ(position, 76);  // 101 - 25: the top of the slider is 100 Hz
  EXPECT_EQ(bottom, "1 Hz");
  EXPECT_EQ(whileOpen, 1);
  EXPECT_EQ(top, "100 Hz");
  EXPECT_EQ(RefreshFreq, 25) << "Cancel restores the rate it opened with";

  RunDialog([&](HWND dialog) {
    // 101 - 94 gives 7 Hz, which OK keeps.
    Slide(dialog, 94);
    PostMessageA(dialog, WM_COMMAND, IDOK, 0);
  });
  EXPECT_EQ(RefreshFreq, 7);
  app = AppState{};
  SetMainWindowHandle(nullptr);
}

}  // namespace
