// The digit font.
#include "display/font.h"

#include <commdlg.h>
#include <dlgs.h>

#include "base/handles.h"
#include "base/settings.h"
#include "engine/shown_text.h"
#include "resources/resource.h"

LOGFONTA DigitLogFont{};

// The template keeps the common dialog's own control identifiers.
static_assert(IDC_FONT_FACES == cmb1 && IDC_FONT_STYLES == cmb2 && IDC_FONT_SIZES == cmb3 &&
              IDC_FONT_COLOURS == cmb4 && IDC_FONT_SCRIPTS == cmb5 && IDC_FONT_SAMPLE == stc5 &&
              IDC_FONT_FACE_LABEL == stc1 && IDC_FONT_SCRIPT_LABEL == stc7 && IDC_FONT_STRIKEOUT == chx1 &&
              IDC_FONT_UNDERLINE == chx2 && IDC_FONT_EFFECTS == grp1 && IDC_FONT_SAMPLE_GROUP == grp2 &&
              IDC_FONT_APPLY == psh3 && IDC_FONT_HELP == pshHelp && IDC_FONT_SCRIPT_NOTE == stc6,
              "dialog 117 uses the font dialog's control identifiers");

namespace {

const char kDigitalFace[] = "QOLT Digital";

// Section "Font" as read and as the font commands changed it; a key is
// written once a command changed its value. The weight and slant of the
// digital face are its own, so choosing it changes only the name.
char fontName[LF_FACESIZE];
int32_t fontWeight = 0;
int32_t fontItalic = 0;
struct FontMarks {
  bool name, weight, italic;
};
FontMarks fontMarks{};
const SettingEntry kFontKeys[] = {
    StringSetting("Name", fontName, sizeof fontName, kDigitalFace, WrittenWhenChanged(&fontMarks.name)),
    IntSetting("Weight", &fontWeight, 0, WrittenWhenChanged(&fontMarks.weight)),
    IntSetting("Italic", &fontItalic, 0, WrittenWhenChanged(&fontMarks.italic)),
};

void StoreFontName(const char* face) {
  MarkSettingChanged(&fontMarks.name, lstrcmpA(fontName, face) != 0);
  lstrcpynA(fontName, face, LF_FACESIZE);
}

// Clears everything but the size and puts in `face`: the starting point of
// a font named in the settings and of the dialog's first choice.
void PlainFont(LOGFONTA* font, const char* face) {
  LONG height = font->lfHeight;
  LONG width = font->lfWidth;
  *font = LOGFONTA{};
  font->lfHeight = height;
  font->lfWidth = width;
  font->lfCharSet = DEFAULT_CHARSET;
  lstrcpynA(font->lfFaceName, face, LF_FACESIZE);
}

// The font dialog's own description and request: prepared at its first use
// and kept, so the dialog reopens at the last choice.
LOGFONTA dialogFont{};      // owned here
CHOOSEFONTA dialogRequest{};  // owned here
WNDPROC sampleProc = nullptr; // the sample control's own procedure

// The sample shows the current time text in the chosen face and style,
// whatever text the dialog gives it.
LRESULT CALLBACK SampleProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SETTEXT) {
    lParam = reinterpret_cast<LPARAM>(displayText);
  }
  return CallWindowProcA(sampleProc, window, message, wParam, lParam);
}

UINT_PTR CALLBACK FontDialogHook(HWND dialog, UINT message, WPARAM, LPARAM) {
  if (message != WM_INITDIALOG) {
    return FALSE;
  }
  HWND sample = GetDlgItem(dialog, IDC_FONT_SAMPLE);
  sampleProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(sample, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(SampleProc)));
  SetWindowTextA(sample, "");
  return TRUE;
}

void PrepareFontDialog() {
  if (lstrcmpiA(DigitLogFont.lfFaceName, kDigitalFace) != 0) {
    dialogFont = DigitLogFont;
  } else {
    PlainFont(&dialogFont, "Arial");  // the digital face is not offered as a start
  }
  dialogFont.lfHeight = -19;  // 19 pixels: only the sample's size
  dialogFont.lfWidth = 0;
  dialogRequest.lStructSize = sizeof dialogRequest;
  dialogRequest.lpLogFont = &dialogFont;
  dialogRequest.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_ENABLETEMPLATE | CF_ENABLEHOOK |
                        CF_FORCEFONTEXIST | CF_NOSCRIPTSEL;
  dialogRequest.hInstance = ProgramInstance();
  dialogRequest.lpTemplateName = MAKEINTRESOURCEA(IDD_FONT);
  dialogRequest.lpfnHook = FontDialogHook;
}

}  // namespace

void SelectDigitalFont() {
  PlainFont(&DigitLogFont, kDigitalFace);
  DigitLogFont.lfWeight = FW_HEAVY;
  DigitLogFont.lfItalic = TRUE;
  DigitLogFont.lfOutPrecision = OUT_TT_ONLY_PRECIS;
  DigitLogFont.lfQuality = PROOF_QUALITY;
}

void LoadFontSettings() {
  ReadSettingsTable("Font", kFontKeys);
  if (lstrcmpiA(fontName, kDigitalFace) == 0) {
    SelectDigitalFont();
    return;
  }
  PlainFont(&DigitLogFont, fontName);
  DigitLogFont.lfWeight = fontWeight;
  DigitLogFont.lfItalic = static_cast<BYTE>(fontItalic);
}

bool WriteFontSettings() {
  return WriteSettingsTable("Font", kFontKeys);
}

void UseDigitalFont() {
  SelectDigitalFont();
  StoreFontName(kDigitalFace);
}

void LoadDigitFontResource() {
  // The handle is not kept: the font stays the process's until it ends. A
  // missing resource leaves the font mapper's substitute.
  HRSRC resource = FindResourceA(ProgramInstance(), MAKEINTRESOURCEA(IDR_DIGIT_FONT), MAKEINTRESOURCEA(RT_FONTFILE));
  HGLOBAL loaded = resource != nullptr ? LoadResource(ProgramInstance(), resource) : nullptr;
  void* bytes = loaded != nullptr ? LockResource(loaded) : nullptr;
  if (bytes == nullptr) {
    return;
  }
  DWORD fonts = 0;
  AddFontMemResourceEx(bytes, SizeofResource(ProgramInstance(), resource), nullptr, &fonts);
}

bool ChooseDigitFont(HWND owner) {
  if (dialogRequest.lStructSize == 0) {
    PrepareFontDialog();
  }
  dialogRequest.hwndOwner = owner;
  if (!ChooseFontA(&dialogRequest)) {
    return false;
  }
  DigitLogFont = dialogFont;
  StoreFontName(dialogFont.lfFaceName);
  StoreChosenSetting(&fontWeight, static_cast<int32_t>(dialogFont.lfWeight), &fontMarks.weight);
  StoreChosenSetting(&fontItalic, static_cast<int32_t>(dialogFont.lfItalic != 0 ? 1 : 0), &fontMarks.italic);
  return true;
}
