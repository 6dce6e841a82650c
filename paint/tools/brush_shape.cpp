/*
 * Turns a shape and size into a pixel list inside a box. From that list it builds the brush image,
 * mask and save area, and the pointer limits that keep the whole box on screen. ShapeFor is read
 * by both BuildBrush and DrawBrushPreview, so the stamp and the preview show the same pixels.
 */
#include "paint/tools/brush_shape.h"

#include <algorithm>

#include "platform/pointer.h"

namespace korvel {

namespace {

BrushShape Filled(int side, int previewX, int previewY) {
  BrushShape b{side, side, previewX, previewY, {}, false};
  for (int row = 0; row < side; ++row)
    for (int col = 0; col < side; ++col) b.pixels.emplace_back(col, row);
  return b;
}

// Rows of a disc: first and last column of each row.
BrushShape Disc(int side, int previewX, int previewY, std::vector<std::pair<int, int>> rows) {
  BrushShape b{side, side, previewX, previewY, {}, false};
  for (int row = 0; row < static_cast<int>(rows.size()); ++row)
    for (int col = rows[row].first; col <= rows[row].second; ++col) b.pixels.emplace_back(col, row);
  return b;
}

}  // namespace

BrushShape ShapeFor(int shape, int size) {
  switch (shape) {
    case DiscBrush:
      switch (std::clamp(size, 1, 3)) {
        // Size 1 gives the five-pixel plus (1,0), (0,1), (1,1), (2,1), (1,2).
        case 1: return Disc(3, 15, 15, {{1, 1}, {0, 2}, {1, 1}});
        case 2: return Disc(4, 15, 14, {{1, 2}, {0, 3}, {0, 3}, {1, 2}});
        default: return Disc(6, 13, 13, {{2, 3}, {1, 4}, {0, 5}, {0, 5}, {1, 4}, {2, 3}});
      }
    case LineBrush: {
      size = std::clamp(size, 1, 6);
      // Sizes 1 to 3 are vertical and 4 to 6 horizontal with the same lengths: size 5 gives
      // (5-1)%3 = 1, a 7 by 1 row previewed at (9, 16).
      const int length = 3 + 4 * ((size - 1) % 3);  // 3, 7, 11
      const int from = 11 - 2 * ((size - 1) % 3);   // 11, 9, 7
      BrushShape b;
      if (size <= 3) {
        b = {1, length, 16, from, {}, false};
        for (int row = 0; row < length; ++row) b.pixels.emplace_back(0, row);
      } else {
        b = {length, 1, from, 16, {}, false};
        for (int col = 0; col < length; ++col) b.pixels.emplace_back(col, 0);
      }
      return b;
    }
    case DiagonalBrush: {
      size = std::clamp(size, 1, 6);
      static constexpr int kEnds[] = {3, 6, 10};
      static constexpr int kFrom[] = {10, 9, 7};
      const int n = kEnds[(size - 1) % 3];
      const int from = kFrom[(size - 1) % 3];
      // The box is n+1 square: size 1 runs down-right from (0,0) to (3,3), size 4 runs from (3,0)
      // down-left to (0,3).
      BrushShape b{n + 1, n + 1, from, from, {}, true};
      for (int i = 0; i <= n; ++i) b.pixels.emplace_back(size <= 3 ? i : n - i, i);
      return b;
    }
    default: {
      static constexpr int kSides[] = {1, 2, 4, 8, 12, 20};
      static constexpr int kFrom[] = {12, 11, 10, 8, 6, 2};
      // Size 4, for example, is an 8 by 8 box previewed at (8, 8).
      const int i = std::clamp(size, 1, 6) - 1;
      return Filled(kSides[i], kFrom[i], kFrom[i]);
    }
  }
}

void BuildBrush(Platform& p, KorvelState& k) {
  const BrushShape shape = ShapeFor(k.brush.settings.BrushShape, k.brush.settings.BrushSize);
  const std::size_t bytes = BlockImageBytes(shape.width, shape.height);
  // All three buffers share the box size and start zeroed, so pixels outside the shape stay 0 in
  // image and mask.
  k.brush.image.assign(bytes, 0);
  k.brush.mask.assign(bytes, 0);
  k.brush.saveArea.assign(bytes, 0);
  WriteBlockHeader(k.brush.image, shape.width, shape.height);
  WriteBlockHeader(k.brush.mask, shape.width, shape.height);
  const ImageView image = BlockPixels(std::span(k.brush.image)), mask = BlockPixels(std::span(k.brush.mask));
  for (const auto& [col, row] : shape.pixels) {
    // The colour is fixed at build time; a new FgColour reaches the image only through another
    // rebuild.
    image.At(col, row) = static_cast<std::uint8_t>(p.handOver.FgColour);
    mask.At(col, row) = 255;
  }

  // Stored as the offset of the last column and row: a 20 by 20 box gives 19.
  k.brush.BrushWidth = shape.width - 1;
  k.brush.BrushHeight = shape.height - 1;
  const int margin = shape.diagonal ? 1 : 0;
  // The pointer marks the box's top-left corner, so its limit is the last screen column minus
  // BrushWidth, and one less for diagonals.
  p.handOver.PointerMaxX = static_cast<std::int16_t>(ScreenWidth - 1 - margin - k.brush.BrushWidth);
  p.handOver.PointerMaxY = static_cast<std::int16_t>(ScreenHeight - 1 - margin - k.brush.BrushHeight);
  PointerSetLimits(p, 0, 0, p.handOver.PointerMaxX, p.handOver.PointerMaxY);
}

void DrawBrushPreview(Display& d, const BrushSettings& s) {
  const BrushShape shape = ShapeFor(s.BrushShape, s.BrushSize);
  FillBox(d, 2, 1, 42, 22, 0);
  for (const auto& [col, row] : shape.pixels) PutPixel(d, shape.previewX + col, shape.previewY + row, 255);
}

void PullPointerInsideBrushLimits(Platform& p) {
  PointerSetLimits(p, 0, 0, p.handOver.PointerMaxX, p.handOver.PointerMaxY);
  const PointerPosition at = PointerGetPosition(p);
  // The position is clamped and set explicitly after the limits change, so the pointer ends up
  // inside the new limits.
  PointerSetPosition(p, std::clamp(at.x, 0, static_cast<int>(p.handOver.PointerMaxX)),
                     std::clamp(at.y, 0, static_cast<int>(p.handOver.PointerMaxY)));
}

}  // namespace korvel
