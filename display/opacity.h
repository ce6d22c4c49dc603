// The transparency of the main window as numbers: the opacity a percentage
// stands for, and the rules of the transparency dialog's slider, OK and Cancel.
#pragma once
#include <cstddef>
#include <cstdint>

constexpr uint32_t kMaxSettledTransparency = 90;  // the slider's selection end
constexpr uint32_t kMaxTransparency = 100;        // the slider's right end

struct TransparencyState {
  uint32_t transparency;       // percent; 0..90 settled, up to 100 while the slider is dragged
  uint32_t savedTransparency;  // what Cancel restores; the value of the last OK
  bool digitsOnlyOption;       // "&Show digits only"
};

// (100 - transparency) * 255 / 100, truncated: 0 % is 255, 90 % is 25, 100 %
// (and anything beyond) is 0.
uint8_t OpacityFromTransparency(uint32_t transparency);

// What one scroll step of the slider asks of the dialog.
struct SliderOutcome {
  bool apply;      // show the new value and put it into effect
  bool moveThumb;  // put the slider back to `transparency` first
};

// The slider moved to `position`; `endOfScroll` is the step that ends a drag
// or a key press. While the slider moves every value up to 100 % applies at
// once; when it stops above 90 % the value falls back to 90 %.
SliderOutcome OnSliderScroll(TransparencyState* state, uint32_t position, bool endOfScroll);
void AcceptTransparency(TransparencyState* state);  // OK: the value is kept
void CancelTransparency(TransparencyState* state);  // Cancel: back to the last OK; apply it

// The per-pixel-alpha picture of the digits from two renderings of the same
// text in 32-bit pixels 0xAARRGGBB over black: `colour` in the digits'
// colour and `mask` in pure red. The mask's red coverage becomes the colour
// pixel's alpha; the colour pixel is already its colour times its coverage.
void MergeCoverageIntoAlpha(uint32_t* colour, const uint32_t* mask, size_t count);
