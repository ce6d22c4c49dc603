// The digit font in process: section "Font", the embedded face, and the font
// dialog with its sample of the current time text.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/app.h"
#include "base/handles.h"
#include "base/settings.h"
#include "display/display.h"
#include "display/font.h"
#include "resources/resource.h"
#include "tests/support/driver.h"
#include "tests/wine/fresh_settings.h"

namespace {

class FontTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetProgramInstance(GetModuleHandleA(nullptr));
    UseFreshSettingsFile("tolva_font_test");
    DigitLogFont = LOGFONTA{};
  }
  void TearDown() override {
    DeleteFileA(SettingsPath);
    if (MainWindowHandle() != nullptr) {
      DestroyWindow(MainWindowHandle());
    }
    app = AppState{};
    SetMainWindowHandle(nullptr);
  }
  void Settings(const char* name, const char* weight, const char* italic) {
    WritePrivateProfileStringA("Font", "Name", name, SettingsPath);
    WritePrivateProfileStringA("Font", "Weight", weight, SettingsPath);
    WritePrivateProfileStringA("Font", "Italic", italic, SettingsPath);
  }
};

TEST_F(FontTest, TheNameSelectsTheDigitalFontInAnyCaseOrAnInstalledOne) {
  struct Case {
    const char* name;  // null: key absent
    const char* weight;
    const char* italic;
    const char* face;
    LONG expectedWeight;
    BYTE expectedItalic;
    BYTE outPrecision;
  };
  const Case cases[] = {
      {nullptr, nullptr, nullptr, "QOLT Digital", 900, 1, OUT_TT_ONLY_PRECIS},
      {"qolt digital", "100", "0", "QOLT Digital", 900, 1, OUT_TT_ONLY_PRECIS},
      {"QOLT DIGITAL", nullptr, nullptr, "QOLT Digital", 900, 1, OUT_TT_ONLY_PRECIS},
      {"DejaVu Sans", nullptr, nullptr, "DejaVu Sans", 0, 0, OUT_DEFAULT_PRECIS},
      {"DejaVu Sans", "700", "1", "DejaVu Sans", 700, 1, OUT_DEFAULT_PRECIS},
      {"DejaVu Sans", "700", "258", "DejaVu Sans", 700, 2, OUT_DEFAULT_PRECIS},  // the low 8 bits
  };
  for (const Case& c : cases) {
    Settings(c.name, c.weight, c.italic);
    DigitLogFont.lfHeight = 77;
    LoadFontSettings();
    SCOPED_TRACE(c.name != nullptr ? c.name : "(absent)");
    EXPECT_STREQ(DigitLogFont.lfFaceName, c.face);
    EXPECT_EQ(DigitLogFont.lfWeight, c.expectedWeight);
    EXPECT_EQ(DigitLogFont.lfItalic, c.expectedItalic);
    EXPECT_EQ(DigitLogFont.lfOutPrecision, c.outPrecision);
    EXPECT_EQ(DigitLogFont.lfCharSet, DEFAULT_CHARSET);
    EXPECT_EQ(DigitLogFont.lfHeight, 77);  // the size belongs to the fit
  }
}

TEST_F(FontTest, TheEmbeddedFaceIsUsedOnceTheDigitsWindowAddedIt) {
  SetMainWindowHandle(CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 300, 100, nullptr, nullptr, ProgramInstance(),
                                   nullptr));
  SelectDigitalFont();
  CreateDigitsWindow(MainWindowHandle());
  ResizeDrawingArea(300, 100);
  char face[LF_FACESIZE] = "";
  GetTextFaceA(memoryDC, sizeof face, face);
  EXPECT_STREQ(face, "QOLT Digital");
  // All ten digits have one advance, so a changing digit never changes the width.
  ABC widths[10];
  ASSERT_TRUE(GetCharABCWidthsA(memoryDC, '0', '9', widths));
  for (const ABC& w : widths) {
    EXPECT_EQ(w.abcA + static_cast<int>(w.abcB) + w.abcC,
              widths[0].abcA + static_cast<int>(widths[0].abcB) + widths[0].abcC);
  }
}

bool RunFontDialog(const std::function<void(HWND)>& step) {
  bool chosen = false;
  driver::WithModalDialog("Tolva Stopwatch - Font", step, [&] { chosen = ChooseDigitFont(nullptr); });
  return chosen;
}

std::string Text(HWND dialog, int id) {
  char text[64] = "";
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return text;
}

// (The dialog's start from "Arial" while the digital font is in use cannot be
// seen here: this Wine has no Arial, and its face list then shows its first.)
TEST_F(FontTest, TheDialogShowsTheTimeAndWritesBackOnlyOnOk) {
  SelectDigitalFont();
  lstrcpyA(displayText, "12:34:56.78");
  std::string sample;
  std::string face;
  bool sizeShown = true;
  EXPECT_FALSE(RunFontDialog([&](HWND dialog) {
    sample = Text(dialog, IDC_FONT_SAMPLE);
    sizeShown = IsWindowVisible(GetDlgItem(dialog, IDC_FONT_SIZES)) != 0;
    PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
  }));
  EXPECT_EQ(sample, "12:34:56.78") << "the sample is the time text, not the template's letters";
  EXPECT_FALSE(sizeShown);
  EXPECT_STREQ(DigitLogFont.lfFaceName, "QOLT Digital") << "Cancel changes nothing";

  EXPECT_TRUE(RunFontDialog([&](HWND dialog) {
    HWND faces = GetDlgItem(dialog, IDC_FONT_FACES);
    SendMessageA(faces, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("DejaVu Sans"));
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_FONT_FACES, CBN_SELCHANGE), reinterpret_cast<LPARAM>(faces));
    PostMessageA(dialog, WM_COMMAND, IDOK, 0);
  }));
  EXPECT_STREQ(DigitLogFont.lfFaceName, "DejaVu Sans");

  // It opens again at the last choice.
  EXPECT_FALSE(RunFontDialog([&](HWND dialog) {
    face = Text(dialog, IDC_FONT_FACES);
    PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
  }));
  EXPECT_EQ(face, "DejaVu Sans");
}

}  // namespace
