#pragma once
// Brush strokes: the brush stamped where the button went down, then every
// pointer move paints the swept path between the two places with a set of
// parallel lines that trace the brush's outline.
#include <vector>

#include "paint/state/korvel_state.h"
#include "paint/tools/pixel_writer.h"
#include "platform/pointer.h"

namespace korvel {

// One line of a segment: DrawLineBand(nx, ny, ...) from (X0 + dx, Y0 + dy)
// to (X + dx, Y + dy). A plain line is a band of 0.
struct SegmentLine {
  int nx = 0, ny = 0, dx = 0, dy = 0;
  bool operator==(const SegmentLine&) const = default;
};

// The lines that join two places of the brush of this shape and size.
std::vector<SegmentLine> SegmentLines(int shape, int size);
void PaintSegment(ImageView v, const std::vector<SegmentLine>& lines, int x0, int y0, int x, int y,
                  const PixelWriter& writer);

// The brush image put at (x, y) through its mask: the brush's pixels take
// its colour, the others stay. The brush's save area holds the box meanwhile.
void StampBrush(Display& d, BrushState& brush, int x, int y);

// Called with the left button down in the stroke modes (PaintMode 0 and 1);
// returns the buttons as last read when the stroke has ended: at the first
// pointer move after the left button came up.
PointerButtons PaintStroke(Platform& p, KorvelState& k);

}  // namespace korvel
