#include "paint/imaging/median_filter.h"

#include <algorithm>

namespace korvel {

namespace {

// The pair in order: the smaller first.
void Order(int& a, int& b) {
  const int low = std::min(a, b);
  b = std::max(a, b);
  a = low;
}

}  // namespace

void MedianFilter(ConstImageView source, ImageView target) {
  ForEachInteriorPixel(source, target, [](Neighbourhood n) {
    // The fifth of the nine in order, by a network of 19 exchanges without
    // branches: the value a full sort of the nine puts in the middle.
    Order(n[1], n[2]), Order(n[4], n[5]), Order(n[7], n[8]);
    Order(n[0], n[1]), Order(n[3], n[4]), Order(n[6], n[7]);
    Order(n[1], n[2]), Order(n[4], n[5]), Order(n[7], n[8]);
    Order(n[0], n[3]), Order(n[5], n[8]), Order(n[4], n[7]);
    Order(n[3], n[6]), Order(n[1], n[4]), Order(n[2], n[5]);
    Order(n[4], n[7]), Order(n[4], n[2]), Order(n[6], n[4]);
    Order(n[4], n[2]);
    return n[4];
  });
}

}  // namespace korvel
