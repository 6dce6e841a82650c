#pragma once
// HAZE, LITE and DARK: each pixel's real colour (from the colour tables,
// which must have been built from the current palette) is changed and the
// nearest palette entry is written.
#include "paint/imaging/image_region.h"
#include "shared/colour_tables.h"

namespace korvel {

// The interior: a 3x3 mean whose centre weighs 1 + level (level 0 to 9).
void HazePass(ColourTables& t, int level, SourcePixels source, TargetPixels target, Region region);
// The whole region: each component moves level percent (4 to 100) of the
// way to 63.
void LitePass(ColourTables& t, int level, SourcePixels source, TargetPixels target, Region region);
// The whole region: each component is scaled to factor percent (0 to 96).
void DarkPass(ColourTables& t, int factor, SourcePixels source, TargetPixels target, Region region);

// For LITE and DARK a pixel's result depends on its index alone: the entry
// nearest to each entry's colour with change() applied to its components.
template <typename Change>
LookupTable RecolourTable(ColourTables& t, Change change) {
  LookupTable table{};
  for (int i = 0; i < PaletteEntries; ++i)
    table[i] = static_cast<std::uint8_t>(NearestColour(t, change(t.red[i]), change(t.green[i]), change(t.blue[i])));
  return table;
}

}  // namespace korvel
