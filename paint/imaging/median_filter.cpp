#include "paint/imaging/median_filter.h"

#include <utility>

namespace korvel {

void MedianFilter(ConstImageView source, ImageView target) {
  ForEachInteriorPixel(source, target, [](Neighbourhood n) {
    // An exchange sort of the nine; the fifth is the median.
    for (int i = 0; i < 8; ++i)
      for (int j = i + 1; j < 9; ++j)
        if (n[i] > n[j]) std::swap(n[i], n[j]);
    return n[4];
  });
}

}  // namespace korvel
