#pragma once
// BLUR: the 3x3 average, written only where it differs from the pixel by
// less than the minimum, so small minimums leave edges alone.
#include "paint/imaging/image_region.h"

namespace korvel {

// minimum 1 to 255; 255 smooths every interior pixel.
void AverageFilter(int minimum, SourcePixels source, TargetPixels target, Region region);

}  // namespace korvel
