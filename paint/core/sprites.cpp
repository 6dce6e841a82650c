/*
 * Draws each marker and arrow in colour 255 on 0 in the screen's top left corner and captures it
 * into a sprite.
 */
#include "paint/core/sprites.h"

#include <initializer_list>

namespace korvel {

namespace {

struct Segment {
  int x1, y1, x2, y2;
};

// Clears the ArrowSize square before drawing, so no earlier shape shows in the capture.
void MakeArrow(Display& d, std::initializer_list<Segment> lines, std::span<std::uint8_t> target) {
  FillBox(d, 0, 0, ArrowSize - 1, ArrowSize - 1, 0);
  for (const Segment& s : lines) DrawLine(d, s.x1, s.y1, s.x2, s.y2, 255);
  GetBlock(d, 0, 0, ArrowSize - 1, ArrowSize - 1, target);
}

}  // namespace

void MakeSprites(Display& d, Sprites& sprites) {
  FillBox(d, 0, 0, 7, 7, 0);
  DrawBox(d, 0, 0, 7, 7, 255);
  GetBlock(d, 0, 0, 7, 7, sprites.hollowSquare);
  // Covers the hollow box, already captured, to give the filled one.
  FillBox(d, 0, 0, 7, 7, 255);
  GetBlock(d, 0, 0, 7, 7, sprites.filledSquare);
  MakeArrow(d, {{1, 1, 5, 5}, {0, 0, 0, 2}, {0, 0, 2, 0}}, sprites.arrowUpLeft);
  MakeArrow(d, {{5, 1, 1, 5}, {5, 1, 3, 1}, {5, 1, 5, 3}}, sprites.arrowUpRight);
  MakeArrow(d, {{1, 1, 5, 5}, {3, 5, 5, 5}, {5, 5, 5, 3}}, sprites.arrowDownRight);
  MakeArrow(d, {{5, 1, 1, 5}, {1, 3, 1, 5}, {3, 5, 1, 5}}, sprites.arrowDownLeft);
}

}  // namespace korvel
