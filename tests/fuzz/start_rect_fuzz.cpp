// libFuzzer target: a window rectangle from the settings file through the
// start rule and then the on-screen check that follows every placement. The
// stored numbers are anything a file can hold; the sizes and work areas are
// what a system gives. The window that starts has a size it may have, meets
// a work area or sits at the first run's place, keeps a stored rectangle
// that was fine, and after the on-screen check lies inside a work area it
// fits in. No sum may overflow on the way.
#include <cstdlib>

#include "base/window_geometry.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

// A number within [low, low + span).
int32_t Within(int32_t raw, int32_t low, int32_t span) {
  return low + static_cast<int32_t>(static_cast<uint32_t>(raw) % static_cast<uint32_t>(span));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput input{data, size};
  StoredWindowRect stored{input.Take<int32_t>(), input.Take<int32_t>(), input.Take<int32_t>(),
                          input.Take<int32_t>()};
  StartSizes sizes{};
  sizes.minimum = {Within(input.Take<int32_t>(), 0, 1000), Within(input.Take<int32_t>(), 0, 1000)};
  sizes.maximum = {sizes.minimum.x + Within(input.Take<int32_t>(), 0, 20000),
                   sizes.minimum.y + Within(input.Take<int32_t>(), 0, 20000)};
  sizes.firstRun = {Within(input.Take<int32_t>(), sizes.minimum.x, sizes.maximum.x - sizes.minimum.x + 1),
                    Within(input.Take<int32_t>(), sizes.minimum.y, sizes.maximum.y - sizes.minimum.y + 1)};
  Point firstRun{Within(input.Take<int32_t>(), -20000, 40000), Within(input.Take<int32_t>(), -20000, 40000)};
  Rect work[4];
  size_t count = 1 + input.Take<uint8_t>() % 4;
  for (size_t i = 0; i < count; ++i) {
    int32_t left = Within(input.Take<int32_t>(), -20000, 40000);
    int32_t top = Within(input.Take<int32_t>(), -20000, 40000);
    work[i] = {left, top, left + Within(input.Take<int32_t>(), 1, 10000), top + Within(input.Take<int32_t>(), 1, 10000)};
  }

  Rect r = VisibleStartRect(stored, sizes, firstRun, work, count);
  int64_t width = static_cast<int64_t>(r.right) - r.left;
  int64_t height = static_cast<int64_t>(r.bottom) - r.top;
  bool widthKept = stored.width >= sizes.minimum.x && stored.width <= sizes.maximum.x;
  bool heightKept = stored.height >= sizes.minimum.y && stored.height <= sizes.maximum.y;
  if (width != (widthKept ? stored.width : sizes.firstRun.x) ||
      height != (heightKept ? stored.height : sizes.firstRun.y)) {
    std::abort();
  }
  bool atFirstRun = r.left == firstRun.x && r.top == firstRun.y;
  if (!atFirstRun && (r.left != stored.x || r.top != stored.y || !MeetsAnyWorkArea(r, work, count))) {
    std::abort();
  }
  // A stored rectangle that was fine as it was stays exactly.
  int64_t storedRight = static_cast<int64_t>(stored.x) + stored.width;
  int64_t storedBottom = static_cast<int64_t>(stored.y) + stored.height;
  if (widthKept && heightKept && storedRight <= INT32_MAX && storedBottom <= INT32_MAX) {
    Rect as{stored.x, stored.y, static_cast<int32_t>(storedRight), static_cast<int32_t>(storedBottom)};
    if (MeetsAnyWorkArea(as, work, count) && (r.left != as.left || r.top != as.top || r.right != as.right ||
                                              r.bottom != as.bottom)) {
      std::abort();
    }
  }

  Point moved{};
  OnScreenPosition(work[0], r, &moved);
  if (width <= static_cast<int64_t>(work[0].right) - work[0].left - 2 &&
      height <= static_cast<int64_t>(work[0].bottom) - work[0].top - 2) {
    if (moved.x <= work[0].left || moved.x + width >= work[0].right || moved.y <= work[0].top ||
        moved.y + height >= work[0].bottom) {
      std::abort();
    }
  }
  return 0;
}
