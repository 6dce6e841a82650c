#pragma once
// HAZE, LITE and DARK: each pixel's real colour (from the colour tables,
// which must have been built from the current palette) is changed and the
// nearest palette entry is written.
#include "paint/imaging/neighbourhood.h"
#include "shared/colour_tables.h"

namespace korvel {

// Each takes the picture to read and the one to write, views of the same
// rectangle.
// The interior: a 3x3 mean whose centre weighs 1 + level (level 0 to 9).
void HazePass(ColourTables& t, int level, ConstImageView source, ImageView target);
// The whole rectangle: each component moves level percent (4 to 100) of the
// way to 63.
void LitePass(ColourTables& t, int level, ConstImageView source, ImageView target);
// The whole rectangle: each component is scaled to factor percent (0 to 96).
void DarkPass(ColourTables& t, int factor, ConstImageView source, ImageView target);

// For LITE and DARK a pixel's result depends on its index alone: the entry
// nearest to each entry's colour with change() applied to its components.
template <typename Change>
ByteTable RecolourTable(ColourTables& t, Change change) {
  ByteTable table{};
  for (int i = 0; i < PaletteEntries; ++i)
    table[i] = static_cast<std::uint8_t>(NearestColour(t, change(t.red[i]), change(t.green[i]), change(t.blue[i])));
  return table;
}

}  // namespace korvel
