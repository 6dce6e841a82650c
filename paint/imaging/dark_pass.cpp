/*
 * DARK scales every palette entry's components to a percentage and remaps the picture to the
 * nearest entries.
 */
#include "paint/imaging/colour_process.h"

#include <algorithm>

namespace korvel {

void DarkPass(ColourTables& t, int factor, ConstImageView source, ImageView target) {
  const int percent = std::clamp(factor, 0, 100);
  MapPixels(source, target, RecolourTable(t, [percent](int c) { return c * percent / 100; }));
}

}  // namespace korvel
