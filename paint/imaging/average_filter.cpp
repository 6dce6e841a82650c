#include "paint/imaging/average_filter.h"

#include <cstdlib>

namespace korvel {

void AverageFilter(int minimum, ConstImageView source, ImageView target) {
  ForEachInteriorPixel(source, target, [minimum](const Neighbourhood& n) {
    int sum = 1;  // rounds the ninth up a little: nine 1s give 1, not 0
    for (int v : n) sum += v;
    const int average = sum / 9;
    return std::abs(average - n[4]) < minimum ? average : KeepPixel;
  });
}

}  // namespace korvel
