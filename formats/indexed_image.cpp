#include "formats/indexed_image.h"

namespace korvel {

// Out of line on purpose: inlined where the compiler can see that the
// table and the pixels do not overlap, it gathers the table lookups into
// vectors and runs at half the speed of this plain loop.
void MapPixels(ConstImageView source, ImageView target, const LookupTable& table) {
  const int w = std::min(source.width, target.width), h = std::min(source.height, target.height);
  for (int y = 0; y < h; ++y) {
    const std::uint8_t* from = source.Row(y);
    std::uint8_t* to = target.Row(y);
    for (int x = 0; x < w; ++x) to[x] = table[from[x]];
  }
}

}  // namespace korvel
