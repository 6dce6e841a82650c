#pragma once
// How a brush writes one pixel: plainly, or (mask mode) only over pixels of
// one colour. Brushes address the screen array by offset, as the screen
// memory is laid out; an offset past either end is never written.
#include <cstdint>

#include "platform/display.h"
#include "paint/state/brush_settings.h"
#include "platform/hand_over.h"

namespace korvel {

struct PixelWriter {
  int oldColour = 0;  // the only colour replaced when `replace` is set
  int newColour = 0;
  bool replace = false;

  void Write(Screen& screen, long offset) const {
    if (offset < 0 || offset >= ScreenBytes) return;
    std::uint8_t& pixel = screen[static_cast<std::size_t>(offset)];
    if (!replace || pixel == static_cast<std::uint8_t>(oldColour)) pixel = static_cast<std::uint8_t>(newColour);
  }
  void Write(Screen& screen, int x, int y) const { Write(screen, static_cast<long>(y) * ScreenWidth + x); }
};

// What strokes and the plain spray write: FgColour, over BgColour only in
// mask mode.
inline PixelWriter BrushWriter(const HandOverBlock& h, const BrushSettings& s) {
  return {h.BgColour & 0xFF, h.FgColour & 0xFF, s.MaskMode == 1};
}

}  // namespace korvel
