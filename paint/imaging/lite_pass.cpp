#include "paint/imaging/colour_process.h"

#include <algorithm>

namespace korvel {

void LitePass(ColourTables& t, int level, ConstImageView source, ImageView target) {
  const int percent = std::clamp(level, 0, 100);
  MapPixels(source, target, RecolourTable(t, [percent](int c) { return c + (63 - c) * percent / 100; }));
}

}  // namespace korvel
