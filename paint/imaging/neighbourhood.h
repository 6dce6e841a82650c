#pragma once
// The 3x3 operations of the image-processing menu: each pixel of a picture's
// interior computed from the 3x3 square around it. The operations take the
// picture to read (buffer C's, in the menu) and the one to write (the
// screen), both views of the same rectangle.
#include <algorithm>
#include <array>
#include <cstdint>

#include "formats/indexed_image.h"

namespace korvel {

// p1..p9: the 3x3 square around a pixel, row by row from its top left.
using Neighbourhood = std::array<int, 9>;

// The value that tells ForEachInteriorPixel to leave a pixel as it is.
inline constexpr int KeepPixel = -1;

// Writes only the interior (the border keeps its values), reading the
// neighbours from the source, so every read lies inside the picture.
// result(neighbourhood) gives the new value or KeepPixel.
template <typename Result>
void ForEachInteriorPixel(ConstImageView source, ImageView target, Result result) {
  const int width = std::min(source.width, target.width), height = std::min(source.height, target.height);
  for (int y = 1; y < height - 1; ++y) {
    const std::uint8_t* above = source.Row(y - 1);
    const std::uint8_t* row = source.Row(y);
    const std::uint8_t* below = source.Row(y + 1);
    std::uint8_t* out = target.Row(y);
    for (int x = 1; x < width - 1; ++x) {
      const Neighbourhood n{above[x - 1], above[x], above[x + 1], row[x - 1],  row[x],
                            row[x + 1],   below[x - 1], below[x], below[x + 1]};
      const int value = result(n);
      if (value != KeepPixel) out[x] = static_cast<std::uint8_t>(value);
    }
  }
}

}  // namespace korvel
