// Colours of the digits and background, flashing and the Snap inversion.
#include "display/colours.h"

#include <commdlg.h>
#include <shlwapi.h>

#include "base/handles.h"
#include "base/settings.h"
#include "display/colour_values.h"
#include "display/display.h"
#include "display/transparency.h"
#include "resources/resource.h"

ColourState colours{};

namespace {

COLORREF customColours[16] = {};  // the colour dialog's, black at start, kept for the run

constexpr UINT kNeverSentMessage = 0xBFFF;  // the last of the WM_APP range

HBRUSH SystemClassBrush(int index) {
  return reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(index + 1));
}

void SetTextColour(COLORREF colour) {
  if (memoryDC != nullptr) {
    SetTextColor(memoryDC, colour);
  }
}

// The digits are drawn in the digits colour normally and in the background
// colour in the inverted phase.
void ApplyTextColour() {
  SetTextColour(colours.flashInverted ? colours.backgroundColour : colours.digitsColour);
}

// The compact strip follows each change of the colour rule.
void ApplyCompactClassBrush() {
  if (colours.compactStrip && MainWindowHandle() != nullptr) {
    SetClassLongPtrA(MainWindowHandle(), GCLP_HBRBACKGROUND, reinterpret_cast<LONG_PTR>(CompactClassBrush()));
  }
}

void ReleaseBrush(HBRUSH* brush) {
  if (*brush != nullptr) {
    DeleteObject(*brush);
    *brush = nullptr;
  }
}

// A "Colors" key: the colour given, or none for "default".
struct ColourSetting {
  bool own;
  uint32_t colour;  // 0x00BBGGRR when own
  bool operator==(const ColourSetting& other) const {
    return own == other.own && (!own || colour == other.colour);
  }
};

void DecodeColour(const char* text, void* destination) {
  ColourSetting* setting = static_cast<ColourSetting*>(destination);
  setting->own = ParseColourSetting(text, &setting->colour);
}

void EncodeColour(const void* source, char* text) {
  const ColourSetting* setting = static_cast<const ColourSetting*>(source);
  FormatColourSetting(setting->own, setting->colour, text);
}

const SettingCodec kColourCodec = {DecodeColour, EncodeColour};

// What the section holds for each colour, as read and as the colour
// commands changed it; a key is written once a command changed its value.
ColourSetting backgroundSetting{};
ColourSetting digitsSetting{};
bool backgroundChanged = false;
bool digitsChanged = false;
const SettingEntry kColourKeys[] = {
    CodedSetting("Background", &backgroundSetting, &kColourCodec, "default", WrittenWhenChanged(&backgroundChanged)),
    CodedSetting("Digits", &digitsSetting, &kColourCodec, "default", WrittenWhenChanged(&digitsChanged)),
};

COLORREF ColourOrSystem(const ColourSetting& setting, int systemIndex) {
  return setting.own ? static_cast<COLORREF>(setting.colour) : GetSysColor(systemIndex);
}

}  // namespace

void LoadColourSettings() {
  ReadSettingsTable("Colors", kColourKeys);
  colours.backgroundColour = ColourOrSystem(backgroundSetting, COLOR_BTNFACE);
  colours.digitsColour = ColourOrSystem(digitsSetting, COLOR_BTNTEXT);
  // With just one key "default", that colour keeps the system colour of
  // this moment as a fixed colour.
  colours.useSystemColours = !backgroundSetting.own && !digitsSetting.own;
}

bool WriteColourSettings() {
  return WriteSettingsTable("Colors", kColourKeys);
}

void LoadSystemColours() {
  colours.backgroundColour = GetSysColor(COLOR_BTNFACE);
  colours.digitsColour = GetSysColor(COLOR_BTNTEXT);
  ApplyTextColour();
}

void CreateColourBrushes() {
  if (!colours.useSystemColours) {
    colours.backgroundBrush = CreateSolidBrush(colours.backgroundColour);
    colours.digitsBrush = CreateSolidBrush(colours.digitsColour);
  }
  SetTextColour(colours.digitsColour);
}

void ReleaseColourBrushes() {
  ReleaseBrush(&colours.backgroundBrush);
  ReleaseBrush(&colours.digitsBrush);
}

bool LooksLikeSystemColours() {
  return colours.useSystemColours && !colours.flashInverted;
}

HBRUSH CurrentBackgroundBrush() {
  if (colours.useSystemColours) {
    return GetSysColorBrush(colours.flashInverted ? COLOR_BTNTEXT : COLOR_BTNFACE);
  }
  return colours.flashInverted ? colours.digitsBrush : colours.backgroundBrush;
}

COLORREF CurrentBackgroundBrushColour() {
  if (colours.useSystemColours) {
    return GetSysColor(colours.flashInverted ? COLOR_BTNTEXT : COLOR_BTNFACE);
  }
  return CurrentBackgroundColour();
}

HBRUSH CompactClassBrush() {
  if (colours.useSystemColours) {
    return SystemClassBrush(colours.flashInverted ? COLOR_BTNTEXT : COLOR_BTNFACE);
  }
  return colours.flashInverted ? colours.digitsBrush : colours.backgroundBrush;
}

COLORREF CurrentBackgroundColour() {
  return colours.flashInverted ? colours.digitsColour : colours.backgroundColour;
}

void OnSystemColoursChanged() {
  if (colours.useSystemColours) {
    LoadSystemColours();
  }
  RequestRepaint(1);
}

void ChooseColour(HWND owner, ColourKind which) {
  bool digits = which == ColourKind::Digits;
  COLORREF& chosen = digits ? colours.digitsColour : colours.backgroundColour;
  HBRUSH& brush = digits ? colours.digitsBrush : colours.backgroundBrush;
  CHOOSECOLORA request{};
  request.lStructSize = sizeof request;
  request.hwndOwner = owner;
  request.rgbResult = chosen;
  request.lpCustColors = customColours;
  request.Flags = CC_RGBINIT | CC_FULLOPEN | CC_ANYCOLOR;
  if (!ChooseColorA(&request)) {
    return;
  }
  chosen = request.rgbResult;
  StoreChosenSetting(digits ? &digitsSetting : &backgroundSetting, ColourSetting{true, chosen},
                     digits ? &digitsChanged : &backgroundChanged);
  if (!colours.useSystemColours) {
    DeleteObject(brush);
  }
  brush = CreateSolidBrush(chosen);
  if (colours.useSystemColours) {
    // From now on both colours are the program's own: the other keeps the
    // system colour it holds.
    HBRUSH& other = digits ? colours.backgroundBrush : colours.digitsBrush;
    other = CreateSolidBrush(digits ? colours.backgroundColour : colours.digitsColour);
  }
  colours.useSystemColours = false;  // before any repaint reads the brushes
  bool drawsTheDigits = digits != colours.flashInverted;
  if (drawsTheDigits) {
    SetTextColour(chosen);
  }
  ApplyCompactClassBrush();
  RedrawAll();
}

void RestoreSystemColours() {
  if (colours.useSystemColours) {
    return;
  }
  StoreChosenSetting(&backgroundSetting, ColourSetting{false, 0}, &backgroundChanged);
  StoreChosenSetting(&digitsSetting, ColourSetting{false, 0}, &digitsChanged);
  LoadSystemColours();
  // The class may still hold one of the brushes: replace it before they go.
  colours.useSystemColours = true;
  ApplyCompactClassBrush();
  ReleaseColourBrushes();
  RedrawAll();
}

void StartFlashing(FlashLength length) {
  if (digitsWindow != nullptr) {
    SetTimer(digitsWindow, TIMER_FLASH, 1000, nullptr);
  }
  colours.flashInverted = true;
  colours.flashing = true;
  colours.flashOnce = length == FlashLength::OneSecond;
  ApplyTextColour();
  ApplyCompactClassBrush();
  RedrawAll();
}

void ToggleFlash() {
  if (colours.flashOnce) {
    StopFlashing();
    return;
  }
  colours.flashInverted = !colours.flashInverted;
  ApplyTextColour();
  ApplyCompactClassBrush();
  RedrawAll();
}

void StopFlashing() {
  if (digitsWindow != nullptr) {
    KillTimer(digitsWindow, TIMER_FLASH);
  }
  colours.flashing = false;
  colours.flashOnce = false;
  if (colours.flashInverted) {
    colours.flashInverted = false;
    ApplyTextColour();
    ApplyCompactClassBrush();
    RedrawAll();
  }
}

void InvertDisplay() {
  if (colours.lapInverted) {
    return;  // inverted again would be the normal picture
  }
  colours.lapInverted = true;
  if (digitsOnlyActive) {
    // The digits alone are shown: draw them once in the complement of their
    // colour, and set the colour back for the next rendering.
    COLORREF old = GetTextColor(memoryDC);
    SetTextColor(memoryDC, ~old & 0xFFFFFF);
    RenderLayered();
    SetTextColor(memoryDC, old);
    return;
  }
  // On the screen only: the off-screen picture stays, so copying it again
  // restores the normal display.
  int edge = DigitsEdge();
  RECT area{edge, edge, edge + drawingWidth, edge + drawingHeight};
  InvertRect(digitsWindowDC, &area);
  GdiFlush();
  // Under Wine, drawing into a window's device context reaches the screen
  // only when the thread next finds its queue empty; the inversion must be
  // seen at once, whatever is queued behind the lap, so look once for a
  // message that is never sent.
  MSG unused;
  PeekMessageA(&unused, nullptr, kNeverSentMessage, kNeverSentMessage, PM_NOREMOVE);
}

namespace {

UINT_PTR lapTimer = 0;  // the thread timer that ends the lap's inversion; 0 none

void CALLBACK OnLapInversionTimer(HWND, UINT, UINT_PTR, DWORD) {
  EndLapInversion();
}

void KillLapTimer() {
  if (lapTimer != 0) {
    KillTimer(nullptr, lapTimer);
    lapTimer = 0;
  }
}

}  // namespace

void EndLapInversionAfter(int32_t ms) {
  if (ms <= 0 || !colours.lapInverted) {
    EndLapInversion();
    return;
  }
  // A thread timer, as the engine's are: it also runs in the loop of an
  // open menu or dialog. A second lap re-times the same one, so the
  // inversion lasts until `ms` after the last lap.
  UINT_PTR id = SetTimer(nullptr, lapTimer, static_cast<UINT>(ms), OnLapInversionTimer);
  if (id == 0) {
    EndLapInversion();  // no timer: back to normal at once rather than never
    return;
  }
  lapTimer = id;
}

void EndLapInversion() {
  KillLapTimer();
  if (!colours.lapInverted) {
    return;
  }
  colours.lapInverted = false;
  RequestRepaint(0);  // copies the off-screen picture, with the text of now
}

void ForgetLapInversion() {
  KillLapTimer();
  colours.lapInverted = false;
}

namespace {

// The luminance (0..240) scaled by `permille` / 1000, rounded, at most 240.
COLORREF ScaleLuminance(COLORREF colour, unsigned permille) {
  WORD hue = 0;
  WORD luminance = 0;
  WORD saturation = 0;
  ColorRGBToHLS(colour, &hue, &luminance, &saturation);
  unsigned scaled = (luminance * permille + 500u) / 1000u;
  return ColorHLSToRGB(hue, static_cast<WORD>(scaled > 240 ? 240 : scaled), saturation);
}

}  // namespace

// A third of the luminance less. ColorAdjustLuma(colour, -333, TRUE) means
// this, but Wine's ignores the adjustment and returns the colour unchanged.
COLORREF DarkerShade(COLORREF colour) {
  return ScaleLuminance(colour, 1000 - 333);
}

COLORREF LighterShade(COLORREF colour) {
  return ScaleLuminance(colour, 1333);
}

int CALLBACK RecolourFrameRecord(HDC dc, HANDLETABLE* table, const ENHMETARECORD* record, int count, LPARAM) {
  if (record->iType != EMR_CREATEBRUSHINDIRECT) {
    PlayEnhMetaFileRecord(dc, table, record, count);
    return 1;
  }
  // The edge drawing makes one solid brush per part of the raised edge. The
  // order in which it creates them is the platform's own (Wine's: outer
  // light, outer dark shadow, inner highlight, inner shadow, face), so each
  // brush is recognised by the system colour it was recorded with: the face
  // becomes the background of the colour rule, the lit sides its lighter
  // shade and the shadowed sides its darker shade.
  EMRCREATEBRUSHINDIRECT brush = *reinterpret_cast<const EMRCREATEBRUSHINDIRECT*>(record);
  COLORREF recorded = brush.lb.lbColor;
  COLORREF face = CurrentBackgroundColour();
  if (recorded == GetSysColor(COLOR_BTNFACE)) {
    brush.lb.lbColor = face;
  } else if (recorded == GetSysColor(COLOR_BTNHIGHLIGHT) || recorded == GetSysColor(COLOR_3DLIGHT)) {
    brush.lb.lbColor = LighterShade(face);
  } else if (recorded == GetSysColor(COLOR_BTNSHADOW) || recorded == GetSysColor(COLOR_3DDKSHADOW)) {
    brush.lb.lbColor = DarkerShade(face);
  }
  PlayEnhMetaFileRecord(dc, table, reinterpret_cast<const ENHMETARECORD*>(&brush), count);
  return 1;  // the enumeration always goes on
}

void SetMainClassBrush(bool compact) {
  colours.compactStrip = compact;
  HBRUSH brush;
  if (compact) {
    brush = CompactClassBrush();
  } else if (!LooksLikeSystemColours()) {
    brush = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
  } else {
    return;  // the button-face brush is in place already
  }
  SetClassLongPtrA(MainWindowHandle(), GCLP_HBRBACKGROUND, reinterpret_cast<LONG_PTR>(brush));
}
