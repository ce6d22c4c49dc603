// The arithmetic that fits the About box to the page it shows: how far the
// browser area may grow, where its bottom goes and whether the page scrolls.
// All values are pixels in the box's client coordinates.
#pragma once
#include <cstdint>

struct AboutFitInput {
  int32_t lineA;          // 108 dialog units: the box's minimum line
  int32_t lineB;          // 116 dialog units: the browser's top in the template
  int32_t frame;          // the box's bottom frame: box bottom - client bottom
  int32_t boxTop;         // the box's top edge
  int32_t workTop;        // the work area of the browser's monitor
  int32_t workBottom;
  int32_t browserTop;     // T
  int32_t browserBottom;  // E, after the one-pixel nudge of a standards page
  bool hasPage;           // the document and its root element could be read
  int32_t scrollHeight;   // the root element's content height
  int32_t clientHeight;   // and its visible height
};

struct AboutFit {
  int32_t browserBottom;  // W, never above the browser's top
  int32_t boxBottom;      // the box's bottom edge
  int32_t boxShift;       // how far the box moves up to stay on the work area
  bool pageScrolls;       // the page is taller than the room: keep its scroll bar
};

// The bottom frame plus the 8-unit margin under the browser.
inline int32_t AboutExtra(const AboutFitInput& in) { return in.frame - in.lineA + in.lineB; }

AboutFit FitAboutBox(const AboutFitInput& in);
