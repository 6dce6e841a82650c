#pragma once
// How the picture is blown up to the window, on the CPU. Each picture pixel
// becomes a block of window pixels; a window pixel that straddles two blocks
// shows both, mixed by how much of it each covers, so no row or column looks
// thicker than its neighbours and the centre of every block shows its
// picture pixel's colour exactly. Blocks less than two window pixels across
// would be mostly mixture: there each window pixel shows the picture pixel
// nearest its centre.
//
// Only what changed is drawn again: the changed parts of the picture are
// found by comparing it with the one shown, in bands of rows.
#include <cstdint>
#include <span>
#include <vector>

namespace korvel {

// One window pixel along an axis: it shows picture pixel `from`, blended
// with `from + 1` by weight / 256 (0: not blended).
struct ScaleStep {
  std::uint16_t from = 0;
  std::uint16_t weight = 0;
  bool operator==(const ScaleStep&) const = default;
};

// The steps of every window pixel along an axis of pictureSize pixels shown
// over windowSize window pixels (windowSize >= 1).
std::vector<ScaleStep> ScaleAxis(int pictureSize, int windowSize);

// The window pixels [first, end) along an axis whose colour depends on the
// picture pixels [from, to).
struct Span {
  int first = 0, end = 0;
  bool empty() const { return end <= first; }
};
Span WindowSpan(std::span<const ScaleStep> axis, int from, int to);

// A rectangle of picture pixels, x in [x0, x1), y in [y0, y1).
struct PictureArea {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool operator==(const PictureArea&) const = default;
};

// The parts of a width x height picture that differ between shown and next:
// for each band of rows the columns that changed, bands next to each other
// joined. Empty when nothing changed.
std::vector<PictureArea> ChangedAreas(std::span<const std::uint8_t> shown, std::span<const std::uint8_t> next,
                                      int width, int height);

// Where the scaled picture is drawn: 32-bit pixels of any layout with 8-bit
// channels (colours are blended channel by channel), pitch in pixels.
struct PixelTarget {
  std::uint32_t* pixels = nullptr;
  int pitch = 0;
};

// Draws the window pixels [columns.first, columns.end) x [rows.first,
// rows.end) of the picture (palette indexes, width x height) scaled by the
// axes, through colours (the 256 palette entries as target pixels). The
// target's pixel (0, 0) is the picture's top-left corner.
void DrawScaled(std::span<const std::uint8_t> indexes, int width, const std::uint32_t* colours,
                std::span<const ScaleStep> columnSteps, std::span<const ScaleStep> rowSteps, Span columns,
                Span rows, PixelTarget target);

}  // namespace korvel
