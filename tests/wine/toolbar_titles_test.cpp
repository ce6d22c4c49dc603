// The window titles and the tooltip over the digits in process, and the
// title dialog that writes back only on OK.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/app.h"
#include "app/titles.h"
#include "base/handles.h"
#include "display/display.h"
#include "resources/resource.h"
#include "results/results.h"
#include "results/stopwatch_file_win.h"
#include "tests/support/driver.h"

namespace {

std::string Text(HWND window) {
  char text[300] = "";
  GetWindowTextA(window, text, sizeof text);
  return text;
}

class TitleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetProgramInstance(GetModuleHandleA(nullptr));
    SetMainWindowHandle(CreateWindowExA(0, "STATIC", "", WS_OVERLAPPEDWINDOW, 0, 0, 300, 100, nullptr, nullptr,
                                     ProgramInstance(), nullptr));
    resultsWindow = CreateWindowExA(0, "STATIC", "", WS_OVERLAPPEDWINDOW, 0, 0, 300, 100, nullptr, nullptr,
                                        ProgramInstance(), nullptr);
    CreateDigitsWindow(MainWindowHandle());
    CreateTooltip(MainWindowHandle());
    titleMode = TitleFromFile;
    customTitle[0] = '\0';
    CurrentStopwatchFile[0] = '\0';
  }
  void TearDown() override {
    DestroyWindow(MainWindowHandle());
    DestroyTooltip();
    DestroyWindow(resultsWindow);
    app = AppState{};
    SetMainWindowHandle(nullptr);
  }
  std::string Tip() {
    char text[300] = "";
    TTTOOLINFOA tool{};
    tool.cbSize = sizeof tool;
    tool.hwnd = MainWindowHandle();
    tool.uId = reinterpret_cast<UINT_PTR>(digitsWindow);
    tool.lpszText = text;
    SendMessageA(app.tooltip, TTM_GETTEXTA, sizeof text, reinterpret_cast<LPARAM>(&tool));
    return text;
  }
};

TEST_F(TitleTest, TheNameComesFromTheFileOrTheCustomText) {
  const std::string longFile = std::string(240, 'n') + ".qolt";
  struct Case {
    int32_t mode;
    const char* custom;
    const char* file;
    std::string name;
  };
  const Case cases[] = {
      {TitleFromFile, "", "", ""},
      {TitleFromFile, "ignored", "C:\\races\\race1.qol", "race1"},
      {TitleFromFile, "", "relay.heat.qolt", "relay.heat"},
      {TitleCustom, "", "C:\\races\\race1.qol", ""},
      {TitleCustom, "Final", "C:\\races\\race1.qol", "Final"},
      {TitleFromFile, "", longFile.c_str(), std::string(231, 'n')},  // cut to fit the title
  };
  for (const Case& c : cases) {
    titleMode = c.mode;
    lstrcpynA(customTitle, c.custom, sizeof customTitle);
    lstrcpynA(CurrentStopwatchFile, c.file, MAX_PATH);
    UpdateTitle();
    std::string main = c.name.empty() ? "Tolva Timer" : c.name + " - Tolva Timer";
    EXPECT_EQ(Text(MainWindowHandle()), main);
    EXPECT_EQ(Text(resultsWindow), main + " / Results");
    EXPECT_EQ(Tip(), c.name.substr(0, 80));  // TTM_GETTEXTA hands out at most 80 characters
  }
}

void RunDialog(const std::function<void(HWND)>& step) {
  driver::WithModalDialog("Tolva Stopwatch - Title", step, [] { ShowTitleDialog(MainWindowHandle()); });
}

void ChooseCustom(HWND dialog, const char* text) {
  CheckRadioButton(dialog, IDC_TITLE_FILE_NAME, IDC_TITLE_CUSTOM, IDC_TITLE_CUSTOM);
  SetDlgItemTextA(dialog, IDC_TITLE_TEXT, text);
}

TEST_F(TitleTest, TheDialogWritesBackOnlyOnOk) {
  UpdateTitle();
  bool fileChecked = false;
  RunDialog([&](HWND dialog) {
    fileChecked = IsDlgButtonChecked(dialog, IDC_TITLE_FILE_NAME) == BST_CHECKED;
    ChooseCustom(dialog, "Heat 2");
    PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
  });
  EXPECT_TRUE(fileChecked);
  EXPECT_EQ(titleMode, TitleFromFile);
  EXPECT_STREQ(customTitle, "");
  EXPECT_EQ(Text(MainWindowHandle()), "Tolva Timer");

  RunDialog([&](HWND dialog) {
    ChooseCustom(dialog, "Heat 2");
    PostMessageA(dialog, WM_COMMAND, IDOK, 0);
  });
  EXPECT_EQ(titleMode, TitleCustom);
  EXPECT_STREQ(customTitle, "Heat 2");
  EXPECT_EQ(Text(MainWindowHandle()), "Heat 2 - Tolva Timer");
  EXPECT_EQ(Tip(), "Heat 2");

  // It opens at the custom text, which is held to 127 characters.
  bool customChecked = false;
  std::string shown;
  RunDialog([&](HWND dialog) {
    customChecked = IsDlgButtonChecked(dialog, IDC_TITLE_CUSTOM) == BST_CHECKED;
    char text[300] = "";
    GetDlgItemTextA(dialog, IDC_TITLE_TEXT, text, sizeof text);
    shown = text;
    SendDlgItemMessageA(dialog, IDC_TITLE_TEXT, EM_REPLACESEL, FALSE,
                        reinterpret_cast<LPARAM>(std::string(200, 'x').c_str()));
    PostMessageA(dialog, WM_COMMAND, IDOK, 0);
  });
  EXPECT_TRUE(customChecked);
  EXPECT_EQ(shown, "Heat 2");
  EXPECT_EQ(std::string(customTitle).size(), 127u);
}

}  // namespace
