#pragma once
// What every image-processing operation works on: the picture (buffer C's
// pixels) as its source, the screen as its target, and a rectangle of it.
#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

#include "platform/display.h"

namespace korvel {

using SourcePixels = std::span<const std::uint8_t, ScreenBytes>;
using TargetPixels = std::span<std::uint8_t, ScreenBytes>;
// Entry i is what a pixel of index (or grey level) i becomes.
using LookupTable = std::array<std::uint8_t, 256>;

// Inclusive corners.
struct Region {
  int x1 = 0, y1 = 0, x2 = ScreenWidth - 1, y2 = ScreenHeight - 1;
  bool operator==(const Region&) const = default;
};

inline constexpr Region WholeScreen{};

// Corners in order and inside the screen, so no operation can read or write
// beyond the picture whatever it is handed.
inline Region OrderedOnScreen(Region r) {
  if (r.x1 > r.x2) std::swap(r.x1, r.x2);
  if (r.y1 > r.y2) std::swap(r.y1, r.y2);
  r.x1 = std::clamp(r.x1, 0, ScreenWidth - 1);
  r.x2 = std::clamp(r.x2, 0, ScreenWidth - 1);
  r.y1 = std::clamp(r.y1, 0, ScreenHeight - 1);
  r.y2 = std::clamp(r.y2, 0, ScreenHeight - 1);
  return r;
}

// p1..p9: the 3x3 square around a pixel, row by row from its top left.
using Neighbourhood = std::array<int, 9>;

// The value that tells ForEachInteriorPixel to leave a pixel as it is.
inline constexpr int KeepPixel = -1;

// The 3x3 operations write only the region's interior (its border keeps its
// values), reading the neighbours from the source, so every read lies inside
// the picture. result(neighbourhood) gives the new value or KeepPixel.
template <typename Result>
void ForEachInteriorPixel(SourcePixels source, TargetPixels target, Region region, Result result) {
  const Region r = OrderedOnScreen(region);
  for (int y = r.y1 + 1; y < r.y2; ++y) {
    const std::uint8_t* above = source.data() + (y - 1) * ScreenWidth;
    const std::uint8_t* row = above + ScreenWidth;
    const std::uint8_t* below = row + ScreenWidth;
    for (int x = r.x1 + 1; x < r.x2; ++x) {
      const Neighbourhood n{above[x - 1], above[x], above[x + 1], row[x - 1],  row[x],
                            row[x + 1],   below[x - 1], below[x], below[x + 1]};
      const int value = result(n);
      if (value != KeepPixel) target[y * ScreenWidth + x] = static_cast<std::uint8_t>(value);
    }
  }
}

// Every pixel of the region, border included, becomes table[source pixel].
// Source and target may be the same pixels.
inline void MapRegion(std::span<const std::uint8_t, ScreenBytes> source, TargetPixels target, Region region,
                      const LookupTable& table) {
  const Region r = OrderedOnScreen(region);
  for (int y = r.y1; y <= r.y2; ++y)
    for (int x = r.x1; x <= r.x2; ++x) {
      const int at = y * ScreenWidth + x;
      target[at] = table[source[at]];
    }
}

}  // namespace korvel
