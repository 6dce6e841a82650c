#pragma once
// Drawing on any picture of palette indexes, through its view: lines and
// boxes with dash patterns, filled boxes, colour replacement in a box, and
// block images put with the five actions. Everything is cut to the view.
// The display's drawing operations (platform/display.h) are these on the
// screen; sprites, brushes and the virtual screen use them directly.
#include <cstdint>

#include "formats/indexed_image.h"

namespace korvel {

enum class PutAction { PutCopy, PutInvert, PutAnd, PutOr, PutXor };

inline constexpr std::uint16_t SolidPattern = 0xFFFF;

// With a dash pattern, each pixel along the line takes the next bit, most
// significant first (pixels beyond the view take theirs too).
void DrawLine(ImageView v, int x1, int y1, int x2, int y2, int colour, std::uint16_t dashPattern = SolidPattern);
// The outline walked once, clockwise from the top-left corner, each pixel
// taking the next bit of the pattern.
void DrawBox(ImageView v, int x1, int y1, int x2, int y2, int colour, std::uint16_t dashPattern = SolidPattern);
void FillBox(ImageView v, int x1, int y1, int x2, int y2, int colour);
void ReplaceColourInBox(ImageView v, int x1, int y1, int x2, int y2, int oldColour, int newColour);
void ReplaceOthersInBox(ImageView v, int x1, int y1, int x2, int y2, int keep, int newColour);

// The pixels of block put with its top-left corner at (x, y) of v.
void PutPixels(ImageView v, int x, int y, ConstImageView block, PutAction action);

}  // namespace korvel
