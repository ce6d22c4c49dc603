// The colour rules of the system's colour scheme.
#include "base/colour_scheme.h"

#include <cmath>

namespace {

constexpr uint32_t kYellow = 0x00FFFF;      // RGB(255, 255, 0)
constexpr uint32_t kLightRed = 0xC8C8FF;    // RGB(255, 200, 200)
constexpr uint32_t kLinkBlue = 0xFF0000;    // RGB(0, 0, 255)
constexpr uint32_t kNavy = 0x800000;        // RGB(0, 0, 128)

// The relative luminance of one 8-bit sRGB component, linearised.
double Linear(uint32_t component) {
  double c = static_cast<double>(component & 0xFF) / 255.0;
  return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(uint32_t colour) {
  return 0.2126 * Linear(colour) + 0.7152 * Linear(colour >> 8) + 0.0722 * Linear(colour >> 16);
}

uint32_t Halfway(uint32_t a, uint32_t b) {
  uint32_t mixed = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    mixed |= ((((a >> shift) & 0xFF) + ((b >> shift) & 0xFF)) / 2) << shift;
  }
  return mixed;
}

bool Readable(uint32_t text, uint32_t background) {
  return ContrastRatio(text, background) >= kReadableContrast;
}

// A fixed colour pair, kept while the scheme is not a high-contrast one and
// the pair is readable.
bool KeepsOwn(uint32_t text, uint32_t background, const ColourScheme& scheme) {
  return !scheme.highContrast && Readable(text, background);
}

}  // namespace

double ContrastRatio(uint32_t a, uint32_t b) {
  double la = Luminance(a);
  double lb = Luminance(b);
  double lighter = la > lb ? la : lb;
  double darker = la > lb ? lb : la;
  return (lighter + 0.05) / (darker + 0.05);
}

TextColours SchemeTextColours(SchemeText kind, const ColourScheme& scheme) {
  switch (kind) {
    case SchemeText::LiveRow:
      // The running row stands out as a selection does, where the scheme's
      // selection reads.
      if (KeepsOwn(scheme.windowText, kYellow, scheme)) {
        return {scheme.windowText, kYellow, true};
      }
      if (Readable(scheme.highlightText, scheme.highlight)) {
        return {scheme.highlightText, scheme.highlight, false};
      }
      return {scheme.windowText, scheme.window, false};
    case SchemeText::StoppedRow:
      if (KeepsOwn(scheme.windowText, kLightRed, scheme)) {
        return {scheme.windowText, kLightRed, true};
      }
      return {scheme.windowText, scheme.window, false};
    case SchemeText::Link:
      if (KeepsOwn(kLinkBlue, scheme.face, scheme)) {
        return {kLinkBlue, scheme.face, true};
      }
      return {Readable(scheme.hotLight, scheme.face) ? scheme.hotLight : scheme.faceText, scheme.face, false};
    case SchemeText::SecondText:
      if (KeepsOwn(kNavy, scheme.face, scheme)) {
        return {kNavy, scheme.face, true};
      }
      return {scheme.faceText, scheme.face, false};
    case SchemeText::DisabledText:
      // The system etches a disabled text and image in the highlight and
      // shadow colours. That reads as disabled only where the face is the
      // lighter of face and text; a high-contrast or dark scheme makes the
      // etching as bright as what is enabled, or as dark as the face. There
      // the scheme's grey text is drawn, or, where even that does not read,
      // a colour halfway between the face and its text.
      if (!scheme.highContrast && Luminance(scheme.face) > Luminance(scheme.faceText)) {
        return {scheme.grayText, scheme.face, true};
      }
      return {Readable(scheme.grayText, scheme.face) ? scheme.grayText : Halfway(scheme.face, scheme.faceText),
              scheme.face, false};
  }
  return {scheme.faceText, scheme.face, false};
}
