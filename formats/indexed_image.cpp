#include "formats/indexed_image.h"

namespace korvel {

// Out of line on purpose: inlined where the compiler sees that table and
// pixels do not overlap, a plain loop gets gathered into vectors that run at
// half its speed. A packed picture is one run of bytes.
void MapPixels(ConstImageView source, ImageView target, const ByteTable& table) {
  const int w = std::min(source.width, target.width), h = std::min(source.height, target.height);
  if (w <= 0 || h <= 0) return;
  if (source.stride == w && target.stride == w) {
    MapBytes({source.pixels, static_cast<std::size_t>(w) * h}, target.pixels, table);
    return;
  }
  for (int y = 0; y < h; ++y) MapBytes(source.RowSpan(y).first(static_cast<std::size_t>(w)), target.Row(y), table);
}

}  // namespace korvel
