// Fitting the About box to its page.
#include "help/about_layout.h"

#include <algorithm>
#include <cstdint>
#include <limits>

AboutFit FitAboutBox(const AboutFitInput& in) {
  const int64_t extra = AboutExtra(in);
  const int64_t limit = int64_t{in.workBottom} - extra;
  const int64_t tallest = int64_t{in.browserTop} + in.lineA + in.lineB;  // about 224 units of page

  // Without a page the browser takes all the room it may have.
  int64_t wanted = std::numeric_limits<int32_t>::max();
  if (in.hasPage) {
    wanted = int64_t{in.browserBottom} + (int64_t{in.scrollHeight} - in.clientHeight);
  }

  AboutFit fit{};
  fit.pageScrolls = in.hasPage && (wanted > tallest || wanted > limit);

  int64_t bottom = std::min(wanted, tallest);
  if (bottom > limit) {
    // A work area that ends above the browser's top leaves it no height at
    // all, never a negative one; the box then moves up instead.
    bottom = std::max(limit, int64_t{in.browserTop});
  }
  bottom = std::max(bottom, int64_t{in.browserTop});
  fit.browserBottom = static_cast<int32_t>(bottom);

  int64_t boxBottom = bottom + extra;
  int64_t shift = std::max<int64_t>(0, boxBottom - in.workBottom);
  shift = std::min(shift, std::max<int64_t>(0, int64_t{in.boxTop} - in.workTop));
  fit.boxShift = static_cast<int32_t>(shift);
  fit.boxBottom = static_cast<int32_t>(boxBottom - shift);
  return fit;
}
