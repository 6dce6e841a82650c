/*
 * Builds every menu sprite inside its block image. Each block is first zeroed and given a header
 * for the sprite's size. The sprite is then drawn through the block's pixel view in colour 255, so
 * whatever the drawing does not touch stays colour 0.
 */
#include "shared/menu_sprites.h"

#include <algorithm>
#include <initializer_list>
#include <span>

#include "platform/drawing.h"

namespace korvel {

namespace {

// A block image of width x height, every pixel 0.
ImageView EmptyBlock(std::span<std::uint8_t> block, int width, int height) {
  // Zeroing comes before the header is written, so no bytes left from an earlier start survive in
  // the pixels.
  std::fill(block.begin(), block.end(), 0);
  WriteBlockHeader(block, width, height);
  return BlockPixels(block);
}

void MakeArrow(std::span<std::uint8_t> block, std::initializer_list<Rect> lines) {
  const ImageView arrow = EmptyBlock(block, ArrowSize, ArrowSize);
  for (const Rect& l : lines) DrawLine(arrow, l.x1, l.y1, l.x2, l.y2, 255);
}

}  // namespace

void MakeMenuSprites(MenuSprites& s) {
  DrawBox(EmptyBlock(s.hollowSquare, MarkerSize, MarkerSize), 0, 0, MarkerSize - 1, MarkerSize - 1, 255);
  FillBox(EmptyBlock(s.filledSquare, MarkerSize, MarkerSize), 0, 0, MarkerSize - 1, MarkerSize - 1, 255);
  // The up-left arrow has a shaft from (1,1) to (5,5) and two head lines from (0,0), one down and
  // one across; the other three arrows draw their head lines at their own end of the shaft.
  MakeArrow(s.arrowUpLeft, {{1, 1, 5, 5}, {0, 0, 0, 2}, {0, 0, 2, 0}});
  MakeArrow(s.arrowUpRight, {{5, 1, 1, 5}, {5, 1, 3, 1}, {5, 1, 5, 3}});
  MakeArrow(s.arrowDownRight, {{1, 1, 5, 5}, {3, 5, 5, 5}, {5, 5, 5, 3}});
  MakeArrow(s.arrowDownLeft, {{5, 1, 1, 5}, {1, 3, 1, 5}, {3, 5, 1, 5}});
  FillBox(EmptyBlock(s.pickerBar, PickerBarWidth, PickerBarHeight), 0, 0, PickerBarWidth - 1, PickerBarHeight - 1,
          255);
}

}  // namespace korvel
