#include "formats/indexed_image.h"

namespace korvel {

// Out of line on purpose: inlined where the compiler can see that the
// table and the pixels do not overlap, it gathers the table lookups into
// vectors and runs at half the speed of this plain loop. Four pixels are
// read before any is written, so a remap in place does not wait on its own
// stores.
void MapPixels(ConstImageView source, ImageView target, const LookupTable& table) {
  const int w = std::min(source.width, target.width), h = std::min(source.height, target.height);
  for (int y = 0; y < h; ++y) {
    const std::uint8_t* from = source.Row(y);
    std::uint8_t* to = target.Row(y);
    int x = 0;
    for (; x + 4 <= w; x += 4) {
      const std::uint8_t a = table[from[x]], b = table[from[x + 1]], c = table[from[x + 2]], d = table[from[x + 3]];
      to[x] = a;
      to[x + 1] = b;
      to[x + 2] = c;
      to[x + 3] = d;
    }
    for (; x < w; ++x) to[x] = table[from[x]];
  }
}

}  // namespace korvel
