// The transparency of the main window as numbers.
#include "display/opacity.h"

uint8_t OpacityFromTransparency(uint32_t transparency) {
  if (transparency >= kMaxTransparency) {
    return 0;
  }
  return static_cast<uint8_t>((kMaxTransparency - transparency) * 255 / kMaxTransparency);
}

SliderOutcome OnSliderScroll(TransparencyState* state, uint32_t position, bool endOfScroll) {
  state->transparency = position > kMaxTransparency ? kMaxTransparency : position;
  if (!endOfScroll) {
    return {true, false};
  }
  // The end of a step that stayed within the settled range changes nothing:
  // the value was applied by the step itself.
  if (state->transparency <= kMaxSettledTransparency) {
    return {false, false};
  }
  state->transparency = kMaxSettledTransparency;
  return {true, true};
}

void AcceptTransparency(TransparencyState* state) {
  state->savedTransparency = state->transparency;
}

void CancelTransparency(TransparencyState* state) {
  state->transparency = state->savedTransparency;
}

void MergeCoverageIntoAlpha(uint32_t* colour, const uint32_t* mask, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    colour[i] |= (mask[i] & 0xFFFF0000u) << 8;
  }
}
