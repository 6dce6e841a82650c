#pragma once
// BLUR with minimum 256: the 3x3 median, which removes single-pixel specks.
#include "paint/imaging/image_region.h"

namespace korvel {

void MedianFilter(SourcePixels source, TargetPixels target, Region region);

}  // namespace korvel
