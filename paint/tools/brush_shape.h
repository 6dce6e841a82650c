#pragma once
// Brush shapes: rectangle, disc, line and diagonal in their size steps, and
// the brush image, mask and painting limits built from the choice.
#include <utility>
#include <vector>

#include "paint/state/korvel_state.h"

namespace korvel {

struct BrushShape {
  int width = 1, height = 1;     // the brush box
  int previewX = 0, previewY = 0; // where the brush menu's preview draws the box
  std::vector<std::pair<int, int>> pixels;  // (column, row) inside the box
  bool diagonal = false;          // diagonals keep one pixel more from the edges
};

// The shape for BrushShape and BrushSize; out-of-range values fall back to
// the nearest valid ones.
BrushShape ShapeFor(int shape, int size);

// Rebuilds the brush image (its pixels in FgColour) and mask (in 255) from
// the brush settings, sets BrushWidth/BrushHeight, PointerMaxX/PointerMaxY
// and the pointer limits for painting.
void BuildBrush(Platform& p, KorvelState& k);

// The brush menu's preview: (2, 1)-(42, 22) cleared and the brush drawn in
// colour 255 where the brush table puts it.
void DrawBrushPreview(Display& d, const BrushSettings& s);

// Confines the pointer to the painting limits and puts it inside them.
void PullPointerInsideBrushLimits(Platform& p);

}  // namespace korvel
