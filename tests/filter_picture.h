#pragma once
// A picture and a screen for the image-processing filters: the source
// (buffer C's pixels) and the target the filter writes.
#include <algorithm>
#include <cstdint>
#include <initializer_list>

#include "paint/imaging/neighbourhood.h"
#include "platform/display.h"

namespace korvel::test {

inline constexpr Rect WholeScreen{0, 0, ScreenWidth - 1, ScreenHeight - 1};

struct FilterPicture {
  Screen source{}, target{};

  explicit FilterPicture(int fill = 0) {
    source.fill(static_cast<std::uint8_t>(fill));
    target = source;
  }
  std::uint8_t& at(int x, int y) { return source[y * ScreenWidth + x]; }
  int shown(int x, int y) const { return target[y * ScreenWidth + x]; }
  // p1..p9 around (x, y), row by row.
  void PutNeighbourhood(int x, int y, std::initializer_list<int> values) {
    auto v = values.begin();
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) at(x + dx, y + dy) = static_cast<std::uint8_t>(*v++);
  }
  // The screen starts as a copy of the picture, as the run loop leaves it.
  void ShowSource() { target = source; }
  // The region of the picture a filter reads and of the screen it writes.
  ConstImageView in(Rect region = WholeScreen) const { return ScreenView(source).Sub(region); }
  ImageView out(Rect region = WholeScreen) { return ScreenView(target).Sub(region); }
};

}  // namespace korvel::test
