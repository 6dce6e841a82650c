/*
 * Paints a brush stroke. The start place is stamped, or erased, except in mask mode. The loop then
 * waits for the pointer to move, restamping in place while it rests, and paints each move as the
 * SegmentLines bands swept from the old place to the new. Writes go through BrushWriter, so mask
 * mode limits them to BgColour pixels; the eraser sets FgColour to 0 for the stroke.
 */
#include "paint/tools/stroke.h"

#include <algorithm>

#include "paint/tools/brush_shape.h"
#include "paint/tools/line_kernel.h"
#include "platform/keyboard.h"
#include "shared/menu_kit.h"

namespace korvel {

namespace {

bool IsEraser(const BrushState& b) { return b.settings.PaintMode == static_cast<int>(PaintModeValue::Eraser); }

// The brush box filled with 0: the eraser's stamp.
void EraseBox(Display& d, const BrushState& b, int x, int y) {
  FillBox(d, x, y, x + b.BrushWidth, y + b.BrushHeight, 0);
}

// Holding still keeps stamping at the resting place.
void DwellStamp(Platform& p, BrushState& b, int x, int y) {
  const HandOverBlock& h = p.handOver;
  const int shape = b.settings.BrushShape;
  const bool discOrDiagonal = shape == DiscBrush || shape == DiagonalBrush;
  // Mask mode fills the whole box row by row, BgColour to FgColour, which is why discs and
  // diagonals are left out.
  if (b.settings.MaskMode == 1) {
    // Turns the BgColour pixels of the box into the stroke's colour.
    if (discOrDiagonal) return;
    for (int r = 0; r <= b.BrushHeight; ++r)
      DrawLineBand(ScreenView(p.display), b.BrushWidth, 0, x, y + r, x, y + r, h.BgColour, h.FgColour, 1);
    p.display.MarkScreenChanged();
  } else if (IsEraser(b)) {
    // The eraser skips discs and diagonals; the plain stamp skips only diagonals.
    if (!discOrDiagonal) EraseBox(p.display, b, x, y);
  } else if (shape != DiagonalBrush) {
    StampBrush(p.display, b, x, y);
  }
}

void StorePoints(HandOverBlock& h, int x, int y, int x0, int y0) {
  h.StrokePoints = {static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), static_cast<std::int16_t>(x0),
                    static_cast<std::int16_t>(y0)};
}

}  // namespace

std::vector<SegmentLine> SegmentLines(int shape, int size) {
  switch (shape) {
    case DiscBrush:
      switch (std::clamp(size, 1, 3)) {
        // Each entry is nx, ny, dx, dy; size 1 traces the plus's five pixels as single lines,
        // while larger discs sweep a band per row, e.g. {3,0,0,1} covers row 1's four pixels.
        case 1: return {{0, 0, 1, 0}, {0, 0, 0, 1}, {0, 0, 1, 1}, {0, 0, 2, 1}, {0, 0, 1, 2}};
        case 2: return {{1, 0, 1, 0}, {3, 0, 0, 1}, {3, 0, 0, 2}, {1, 0, 1, 3}};
        default: return {{1, 0, 1, 0}, {3, 0, 1, 1}, {5, 0, 0, 2}, {5, 0, 0, 3}, {3, 0, 1, 4}, {1, 0, 1, 5}};
      }
    case LineBrush: {
      size = std::clamp(size, 1, 6);
      // n is the length minus one, so the band covers every pixel: size 2 gives {0,6,0,0}, seven
      // lines down a 7-pixel line.
      const int n = 2 + 4 * ((size - 1) % 3);  // 2, 6, 10
      if (size <= 3) return {{0, n, 0, 0}};
      return {{n, 0, 0, 0}};
    }
    case DiagonalBrush: {
      size = std::clamp(size, 1, 6);
      static constexpr int kEnds[] = {3, 6, 10};
      const int n = kEnds[(size - 1) % 3];
      std::vector<SegmentLine> lines;
      // Each diagonal pixel is swept as a band of two lines side by side (nx 1).
      for (int k = 0; k <= n; ++k) {
        if (size <= 3)
          lines.push_back({1, 0, k, k});
        else
          lines.push_back({1, 0, n - k, k});  // i from n down to 0 at (i, n - i)
      }
      return lines;
    }
    default: {
      // Top row, left column, an inner right column and a bottom row: the
      // start stamp fills the first place and the outline sweeps the path.
      switch (std::clamp(size, 1, 6)) {
        // Sizes 1 and 2 sweep every pixel of the box; from size 3 on only outline bands are swept,
        // e.g. size 4's {7,0,0,0} is eight lines along the top row.
        case 1: return {{0, 0, 0, 0}};
        case 2: return {{1, 0, 0, 0}, {1, 0, 0, 1}};
        case 3: return {{3, 0, 0, 0}, {0, 2, 0, 1}, {0, 2, 1, 1}, {3, 0, 0, 2}};
        case 4: return {{7, 0, 0, 0}, {0, 6, 0, 1}, {0, 6, 6, 1}, {7, 0, 0, 6}};
        case 5: return {{11, 0, 0, 0}, {0, 10, 0, 1}, {0, 10, 10, 1}, {11, 0, 0, 10}};
        default: return {{19, 0, 0, 0}, {0, 18, 0, 1}, {0, 18, 18, 1}, {19, 0, 0, 18}};
      }
    }
  }
}

void PaintSegment(ImageView v, const std::vector<SegmentLine>& lines, int x0, int y0, int x, int y,
                  const PixelWriter& writer) {
  for (const SegmentLine& l : lines) DrawLineBand(v, l.nx, l.ny, x0 + l.dx, y0 + l.dy, x + l.dx, y + l.dy, writer);
}

void StampBrush(Display& d, BrushState& brush, int x, int y) {
  // The box is saved first because the later puts overwrite it, and the AND step needs the picture
  // as it was.
  GetBlock(d, x, y, x + brush.BrushWidth, y + brush.BrushHeight, brush.saveArea);
  PutBlock(d, x, y, brush.mask, PutAction::PutInvert);
  PutBlock(d, x, y, brush.saveArea, PutAction::PutAnd);
  PutBlock(d, x, y, brush.image, PutAction::PutOr);
}

PointerButtons PaintStroke(Platform& p, KorvelState& k) {
  HandOverBlock& h = p.handOver;
  BrushState& brush = k.brush;
  const bool eraser = IsEraser(brush);
  // FgColour is put back on both exits, including when an exception passes through.
  const int remembered = h.FgColour;
  if (eraser) h.FgColour = 0;  // the eraser paints colour 0, mask or not
  // In mask mode there is no start stamp; the first rest or move does the painting.
  if (brush.settings.MaskMode != 1) {
    if (eraser)
      EraseBox(p.display, brush, h.PointerX, h.PointerY);
    else
      StampBrush(p.display, brush, h.PointerX, h.PointerY);
  }
  const std::vector<SegmentLine> lines = SegmentLines(brush.settings.BrushShape, brush.settings.BrushSize);
  int x = h.PointerX, y = h.PointerY;
  PointerButtons buttons;
  try {
    for (;;) {
      // Each segment starts where the last one ended, so segments join end to start.
      const int x0 = x, y0 = y;
      PointerPosition at;
      for (;;) {
        CheckClose(p);
        at = PointerGetPosition(p);
        buttons = PointerGetButtons(p);
        StorePoints(h, at.x, at.y, x0, y0);
        // StrokePoints is refreshed on every poll, even while resting.
        if (at.x != x0 || at.y != y0) break;
        DwellStamp(p, brush, x0, y0);
      }
      x = at.x;
      y = at.y;
      // A move with the button up ends the stroke without painting that last segment.
      if (!buttons.left) break;
      PaintSegment(ScreenView(p.display), lines, x0, y0, x, y, BrushWriter(h, brush.settings));
      p.display.MarkScreenChanged();
    }
  } catch (...) {
    if (eraser) h.FgColour = static_cast<std::int16_t>(remembered);
    throw;
  }
  // A remembered 0 comes back as 255 on a normal end, but stays 0 when an exception passes
  // through.
  if (eraser) h.FgColour = static_cast<std::int16_t>(remembered == 0 ? 255 : remembered);
  return buttons;
}

}  // namespace korvel
