#include "platform/backend/sdl/sharp_scale.h"

#include <algorithm>
#include <cstring>

namespace korvel {

namespace {

constexpr int BandRows = 8;

// a blended towards b by weight / 256, each 8-bit channel on its own.
std::uint32_t Blend(std::uint32_t a, std::uint32_t b, std::uint32_t weight) {
  const std::uint32_t keep = 256 - weight;
  constexpr std::uint32_t lanes = 0x00FF00FFu;  // channels 0 and 2, with room to multiply
  const std::uint32_t low = (((a & lanes) * keep + (b & lanes) * weight) >> 8) & lanes;
  const std::uint32_t high = (((a >> 8) & lanes) * keep + ((b >> 8) & lanes) * weight) & ~lanes;
  return low | high;
}

// The colour of window column `step` along one picture row.
std::uint32_t Sample(const std::uint8_t* row, const std::uint32_t* colours, ScaleStep step) {
  const std::uint32_t left = colours[row[step.from]];
  return step.weight == 0 ? left : Blend(left, colours[row[step.from + 1]], step.weight);
}

}  // namespace

std::vector<ScaleStep> ScaleAxis(int pictureSize, int windowSize) {
  std::vector<ScaleStep> steps(static_cast<std::size_t>(std::max(windowSize, 0)));
  if (pictureSize <= 0 || windowSize <= 0) return steps;
  const long s = pictureSize, d = windowSize;
  // Blocks narrower than two window pixels would be mostly blend: the
  // picture pixel nearest each window pixel's centre then, unmixed.
  const bool mix = d >= 2 * s;
  for (long o = 0; o < d; ++o) {
    ScaleStep& step = steps[static_cast<std::size_t>(o)];
    if (!mix) {
      step.from = static_cast<std::uint16_t>(std::min((2 * o + 1) * s / (2 * d), s - 1));
      continue;
    }
    // Window pixel o covers [o, o + 1); picture pixel a starts at or before
    // o, and the next one begins at (a + 1) * d / s, inside the window pixel
    // or at or after its end.
    const long a = o * s / d;
    step.from = static_cast<std::uint16_t>(a);
    const long nextShare = (o + 1) * s - (a + 1) * d;  // times s
    if (a + 1 >= s || nextShare <= 0) continue;
    const long weight = (nextShare * 256 + s / 2) / s;
    if (weight >= 256)
      step.from = static_cast<std::uint16_t>(a + 1);
    else if (weight > 0)
      step.weight = static_cast<std::uint16_t>(weight);
  }
  return steps;
}

Span WindowSpan(std::span<const ScaleStep> axis, int from, int to) {
  // The last picture pixel a window pixel shows never decreases along the axis.
  const auto first = std::partition_point(axis.begin(), axis.end(), [&](const ScaleStep& s) {
    return s.from + (s.weight != 0 ? 1 : 0) < from;
  });
  const auto end = std::partition_point(first, axis.end(), [&](const ScaleStep& s) { return s.from < to; });
  return {static_cast<int>(first - axis.begin()), static_cast<int>(end - axis.begin())};
}

std::vector<PictureArea> ChangedAreas(std::span<const std::uint8_t> shown, std::span<const std::uint8_t> next,
                                      int width, int height) {
  std::vector<PictureArea> areas;
  const auto w = static_cast<std::size_t>(width);
  int previousBandEnd = -1;
  for (int bandStart = 0; bandStart < height; bandStart += BandRows) {
    const int bandEnd = std::min(height, bandStart + BandRows);
    PictureArea band{width, height, 0, 0};
    for (int y = bandStart; y < bandEnd; ++y) {
      const std::uint8_t* a = shown.data() + static_cast<std::size_t>(y) * w;
      const std::uint8_t* b = next.data() + static_cast<std::size_t>(y) * w;
      if (std::memcmp(a, b, w) == 0) continue;
      int left = 0, right = width;
      while (a[left] == b[left]) ++left;
      while (a[right - 1] == b[right - 1]) --right;
      band = {std::min(band.x0, left), std::min(band.y0, y), std::max(band.x1, right), y + 1};
    }
    if (band.x1 <= band.x0) continue;
    if (previousBandEnd == bandStart && !areas.empty()) {
      PictureArea& last = areas.back();
      last = {std::min(last.x0, band.x0), last.y0, std::max(last.x1, band.x1), band.y1};
    } else {
      areas.push_back(band);
    }
    previousBandEnd = bandEnd;
  }
  return areas;
}

void DrawScaled(std::span<const std::uint8_t> indexes, int width, const std::uint32_t* colours,
                std::span<const ScaleStep> columnSteps, std::span<const ScaleStep> rowSteps, Span columns,
                Span rows, PixelTarget target) {
  if (columns.empty()) return;
  const auto w = static_cast<std::size_t>(width);
  const std::size_t count = static_cast<std::size_t>(columns.end - columns.first);
  for (int o = rows.first; o < rows.end; ++o) {
    std::uint32_t* out = target.pixels + static_cast<std::ptrdiff_t>(o) * target.pitch + columns.first;
    const ScaleStep row = rowSteps[static_cast<std::size_t>(o)];
    // Window rows inside one block are alike: copy the one above.
    if (o > rows.first && rowSteps[static_cast<std::size_t>(o) - 1] == row) {
      std::memcpy(out, out - target.pitch, count * sizeof(std::uint32_t));
      continue;
    }
    const std::uint8_t* upper = indexes.data() + row.from * w;
    for (int x = columns.first; x < columns.end; ++x) {
      const ScaleStep column = columnSteps[static_cast<std::size_t>(x)];
      std::uint32_t colour = Sample(upper, colours, column);
      if (row.weight != 0) colour = Blend(colour, Sample(upper + w, colours, column), row.weight);
      out[x - columns.first] = colour;
    }
  }
}

}  // namespace korvel
