#pragma once
// BLUR with minimum 256: the 3x3 median, which removes single-pixel specks.
#include "paint/imaging/neighbourhood.h"

namespace korvel {

void MedianFilter(ConstImageView source, ImageView target);

}  // namespace korvel
