// Which colours a text of the program takes in the system's colour scheme.
// A few places draw in colours of their own (the results list's row
// backgrounds, the About box's links); where the scheme is a high-contrast
// one, or its colours would make such a fixed colour unreadable, they take
// the scheme's own colours instead. Portable: colours are 0x00BBGGRR.
#pragma once
#include <cstdint>

// The scheme's colours the rules look at, and whether the system reports
// high contrast.
struct ColourScheme {
  bool highContrast;       // SPI_GETHIGHCONTRAST: HCF_HIGHCONTRASTON
  uint32_t window;         // COLOR_WINDOW: the list's background
  uint32_t windowText;     // COLOR_WINDOWTEXT
  uint32_t face;           // COLOR_BTNFACE: a dialog's background
  uint32_t faceText;       // COLOR_BTNTEXT
  uint32_t highlight;      // COLOR_HIGHLIGHT
  uint32_t highlightText;  // COLOR_HIGHLIGHTTEXT
  uint32_t hotLight;       // COLOR_HOTLIGHT: links
  uint32_t grayText;       // COLOR_GRAYTEXT: what is disabled
};

// The places with colours of their own.
enum class SchemeText {
  LiveRow,      // a results row whose time still runs: yellow behind the text
  StoppedRow,   // any other results row: light red behind the text
  Link,         // the About box's links: blue on the dialog
  SecondText,   // the About box's note on the bigger sibling: navy on the dialog
  DisabledText, // a disabled button's text and image: the system's etching
};

struct TextColours {
  uint32_t text;
  uint32_t background;
  bool own;  // the program's fixed colours; false: the scheme's took their place
};

// The colours `kind` is drawn in under `scheme`.
TextColours SchemeTextColours(SchemeText kind, const ColourScheme& scheme);

// The contrast of two colours as the web's accessibility guidelines count
// it: 1 (the same) to 21 (black on white). A text is readable on a
// background at 4.5 and more.
double ContrastRatio(uint32_t a, uint32_t b);
constexpr double kReadableContrast = 4.5;
