/*
 * Draws into any ImageView: dashed lines, dashed box outlines, filled and recoloured rectangles,
 * and block images combined with the pixels under them. Colours are cut to one byte. Lines,
 * outlines and puts skip each pixel that falls outside the view, while the rectangle operations
 * work on the view's Sub of the box.
 */
#include "platform/drawing.h"

#include <cstdlib>

namespace korvel {

namespace {

// The index wraps every 16 pixels and reads bits from the most significant one down, so 0xF000
// draws four pixels and then skips twelve.
bool PatternBit(std::uint16_t pattern, int index) { return (pattern << (index & 15)) & 0x8000; }

template <typename Change>
void ForEachInBox(ImageView v, int x1, int y1, int x2, int y2, Change change) {
  const ImageView box = v.Sub({x1, y1, x2, y2});
  for (int y = 0; y < box.height; ++y)
    for (std::uint8_t& p : box.RowSpan(y)) change(p);
}

}  // namespace

// Bresenham stepping from (x1, y1) to (x2, y2), with both ends drawn. The pattern bit advances at
// every pixel, on or off the view, so dashes keep their phase across an edge. For example, (0,0)
// to (3,1) draws (0,0), (1,0), (2,1) and (3,1).
void DrawLine(ImageView v, int x1, int y1, int x2, int y2, int colour, std::uint16_t dashPattern) {
  const int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
  const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
  int err = dx - dy;
  for (int bit = 0;; ++bit) {
    if (PatternBit(dashPattern, bit) && v.Contains(x1, y1)) v.At(x1, y1) = static_cast<std::uint8_t>(colour);
    if (x1 == x2 && y1 == y2) break;
    const int e2 = 2 * err;
    if (e2 > -dy) {
      err -= dy;
      x1 += sx;
    }
    if (e2 < dx) {
      err += dx;
      y1 += sy;
    }
  }
}

void DrawBox(ImageView v, int x1, int y1, int x2, int y2, int colour, std::uint16_t dashPattern) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  // So a box drawn with 0xAAAA in one colour and 0x5555 in another is an
  // even two-colour dotted frame.
  int bit = 0;
  auto step = [&](int x, int y) {
    if (PatternBit(dashPattern, bit) && v.Contains(x, y)) v.At(x, y) = static_cast<std::uint8_t>(colour);
    ++bit;
  };
  // The outline runs clockwise from the top-left corner and touches each pixel once, so the
  // pattern stays continuous around the corners.
  for (int x = x1; x <= x2; ++x) step(x, y1);
  for (int y = y1 + 1; y <= y2; ++y) step(x2, y);
  // A box one row high or one column wide skips the return edges, which would only redraw pixels
  // already set.
  if (y2 > y1)
    for (int x = x2 - 1; x >= x1; --x) step(x, y2);
  if (x2 > x1)
    for (int y = y2 - 1; y > y1; --y) step(x1, y);
}

void FillBox(ImageView v, int x1, int y1, int x2, int y2, int colour) {
  const auto c = static_cast<std::uint8_t>(colour);
  ForEachInBox(v, x1, y1, x2, y2, [c](std::uint8_t& p) { p = c; });
}

void ReplaceColourInBox(ImageView v, int x1, int y1, int x2, int y2, int oldColour, int newColour) {
  const auto from = static_cast<std::uint8_t>(oldColour), to = static_cast<std::uint8_t>(newColour);
  ForEachInBox(v, x1, y1, x2, y2, [&](std::uint8_t& p) {
    if (p == from) p = to;
  });
}

void ReplaceOthersInBox(ImageView v, int x1, int y1, int x2, int y2, int keep, int newColour) {
  const auto kept = static_cast<std::uint8_t>(keep), to = static_cast<std::uint8_t>(newColour);
  ForEachInBox(v, x1, y1, x2, y2, [&](std::uint8_t& p) {
    if (p != kept) p = to;
  });
}

// Pixels whose target falls outside the view are skipped, so a block may hang over any edge.
// PutInvert ignores the pixel beneath and writes the block's complement.
void PutPixels(ImageView v, int x, int y, ConstImageView block, PutAction action) {
  for (int row = 0; row < block.height; ++row) {
    const int ty = y + row;
    if (ty < 0 || ty >= v.height) continue;
    for (int col = 0; col < block.width; ++col) {
      const int tx = x + col;
      if (tx < 0 || tx >= v.width) continue;
      const std::uint8_t p = block.At(col, row);
      std::uint8_t& s = v.At(tx, ty);
      switch (action) {
        case PutAction::PutCopy: s = p; break;
        case PutAction::PutInvert: s = p ^ 0xFF; break;
        case PutAction::PutAnd: s &= p; break;
        case PutAction::PutOr: s |= p; break;
        case PutAction::PutXor: s ^= p; break;
      }
    }
  }
}

}  // namespace korvel
