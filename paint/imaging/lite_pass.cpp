#include "paint/imaging/colour_process.h"

#include <algorithm>

namespace korvel {

void LitePass(ColourTables& t, int level, SourcePixels source, TargetPixels target, Region region) {
  const int percent = std::clamp(level, 0, 100);
  MapRegion(source, target, region, RecolourTable(t, [percent](int c) { return c + (63 - c) * percent / 100; }));
}

}  // namespace korvel
