#pragma once
// How a brush writes one pixel: plainly, or (mask mode) only over pixels of
// one colour. Brushes address the picture as its memory is laid out: a pixel
// beyond the right edge is one of the next row, and one before the first or
// after the last pixel is never written.
#include <cstdint>
#include <optional>

#include "formats/indexed_image.h"
#include "paint/state/brush_settings.h"
#include "platform/hand_over.h"

namespace korvel {

struct PixelPlace {
  int x, y;
};

// Where the pixel `offset` places from the top-left one lies, counted row
// after row; nothing when that is before the first pixel or after the last.
inline std::optional<PixelPlace> PlaceOfOffset(ConstImageView v, long offset) {
  if (offset < 0 || offset >= static_cast<long>(v.width) * v.height) return std::nullopt;
  return PixelPlace{static_cast<int>(offset % v.width), static_cast<int>(offset / v.width)};
}

struct PixelWriter {
  int oldColour = 0;  // the only colour replaced when `replace` is set
  int newColour = 0;
  bool replace = false;

  // The pixel `offset` places from the top-left one, row after row.
  void Write(ImageView v, long offset) const {
    if (const auto at = PlaceOfOffset(v, offset)) Put(v.At(at->x, at->y));
  }
  void Write(ImageView v, int x, int y) const {
    if (v.Contains(x, y))
      Put(v.At(x, y));
    else
      Write(v, static_cast<long>(y) * v.width + x);
  }

 private:
  void Put(std::uint8_t& pixel) const {
    if (!replace || pixel == static_cast<std::uint8_t>(oldColour)) pixel = static_cast<std::uint8_t>(newColour);
  }
};

// What strokes and the plain spray write: FgColour, over BgColour only in
// mask mode.
inline PixelWriter BrushWriter(const HandOverBlock& h, const BrushSettings& s) {
  return {h.BgColour & 0xFF, h.FgColour & 0xFF, s.MaskMode == 1};
}

}  // namespace korvel
