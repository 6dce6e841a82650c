#pragma once
// The brush the user has chosen: shape, size, painting mode and the mask
// switch. KORVEL keeps them here, in one place; shape, size and mask travel
// to the other programs in the hand-over block, the painting mode does not.
#include "platform/hand_over.h"

namespace korvel {

enum BrushShapeKind { RectangleBrush = 1, DiscBrush = 2, LineBrush = 3, DiagonalBrush = 4 };
enum class PaintModeValue : int { Normal = 0, Eraser = 1, Spray = 2, Air1 = 3, Air2 = 4 };

struct BrushSettings {
  int BrushShape = DiscBrush;  // 1 rectangle, 2 disc, 3 line, 4 diagonal
  int BrushSize = 2;           // 1 to 6 (disc 1 to 3)
  int PaintMode = 0;           // 0 normal, 1 eraser, 2 spray, 3 and 4 colour-mixing sprays
  int MaskMode = 0;            // 1: brushes paint only over BgColour
  bool operator==(const BrushSettings&) const = default;
};

// The brush at every start: a disc of size 2, painting normally, with the
// mask switch as the hand-over block brings it.
inline BrushSettings StartBrush(const HandOverBlock& h) {
  BrushSettings s;
  s.MaskMode = h.MaskMode;
  return s;
}

// Shape, size and mask copied into the hand-over block, which the next
// program and the session dumps read.
inline void HandOverBrush(const BrushSettings& s, HandOverBlock& h) {
  h.BrushShape = static_cast<std::int16_t>(s.BrushShape);
  h.BrushSize = static_cast<std::int16_t>(s.BrushSize);
  h.MaskMode = static_cast<std::int16_t>(s.MaskMode);
}

}  // namespace korvel
