#pragma once
// BLUR: the 3x3 average, written only where it differs from the pixel by
// less than the minimum, so small minimums leave edges alone.
#include "paint/imaging/neighbourhood.h"

namespace korvel {

// minimum 1 to 255; 255 smooths every interior pixel.
void AverageFilter(int minimum, ConstImageView source, ImageView target);

}  // namespace korvel
