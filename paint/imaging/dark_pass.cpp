#include "paint/imaging/colour_process.h"

#include <algorithm>

namespace korvel {

void DarkPass(ColourTables& t, int factor, SourcePixels source, TargetPixels target, Region region) {
  const int percent = std::clamp(factor, 0, 100);
  MapRegion(source, target, region, RecolourTable(t, [percent](int c) { return c * percent / 100; }));
}

}  // namespace korvel
