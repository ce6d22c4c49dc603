// Pixel sizes that are laid down for 96 dots per inch, at another DPI.
// Portable.
#pragma once
#include <cstdint>

constexpr int32_t kBaseDpi = 96;

// `pixels` at 96 DPI as `dpi` gives them, rounded to the nearest pixel
// (halves away from zero) as the system's own MulDiv rounds. A DPI of 0 or
// less, from a failed query, counts as 96.
int32_t ScaleToDpi(int32_t pixels, int32_t dpi);

// The toolbar's image size at `dpi`: 16, 24 or 32, the largest that is not
// larger than 16 pixels scaled, so a DPI between two sizes takes the smaller.
int32_t ToolbarImageSize(int32_t dpi);
