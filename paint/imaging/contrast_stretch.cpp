#include "paint/imaging/contrast_stretch.h"

#include <algorithm>

namespace korvel {

std::optional<ByteTable> ContrastTable(int minimum, ConstImageView source) {
  std::array<int, 256> count{};
  for (int y = 0; y < source.height; ++y)
    for (std::uint8_t level : source.RowSpan(y)) ++count[level];

  // Level 0 is never the lowest and level 1 never the highest.
  int lo = 1;
  while (lo <= 254 && count[lo] < minimum) ++lo;
  int hi = 255;
  while (hi >= 2 && count[hi] < minimum) --hi;
  if (lo > 254 || hi < 2) return std::nullopt;

  const int range = std::max(hi - lo, 1);
  ByteTable table{};
  for (int level = 0; level < 256; ++level) {
    int value = 0;
    if (level > hi) {
      value = 255;
    } else if (level >= lo) {
      // lo takes the first step, so the top of the range reaches 256 and
      // is held at 255.
      value = std::min((level - lo + 1) * 256 / range, 255);
    }
    table[level] = static_cast<std::uint8_t>(value);
  }
  return table;
}

void ContrastStretch(int minimum, ConstImageView source, ImageView target) {
  if (const auto table = ContrastTable(minimum, source)) MapPixels(source, target, *table);
}

}  // namespace korvel
