// Pixel sizes at another DPI.
#include "base/dpi_scale.h"

int32_t ScaleToDpi(int32_t pixels, int32_t dpi) {
  if (dpi <= 0) {
    dpi = kBaseDpi;
  }
  int64_t product = int64_t{pixels} * dpi;
  int64_t half = kBaseDpi / 2;
  return static_cast<int32_t>(product >= 0 ? (product + half) / kBaseDpi : (product - half) / kBaseDpi);
}

int32_t ToolbarImageSize(int32_t dpi) {
  // Not rounded: 143 DPI asks for 23.8 pixels and takes the 16-pixel images.
  int64_t wanted = int64_t{16} * (dpi > 0 ? dpi : kBaseDpi) / kBaseDpi;
  if (wanted >= 32) {
    return 32;
  }
  return wanted >= 24 ? 24 : 16;
}
