#pragma once
// BRISEL's TIFF output: little-endian, uncompressed palette colour, one row
// a strip, the colour map and the strip tables ahead of the rows.
#include "formats/row_stream.h"

namespace korvel {

inline constexpr int TiffDirectoryEnd = 146;  // header and the 11-entry directory
inline constexpr int TiffStripTables = TiffDirectoryEnd + 2 * 3 * PaletteEntries;  // 1682

// The colour map value of a 6-bit component: its 8-bit value 4c in both bytes.
inline std::uint16_t TiffColourValue(int sixBit) { return static_cast<std::uint16_t>((sixBit & 63) * 1028); }

// Writes the whole file: header and directory, colour map, strip offsets,
// strip byte counts, then the rows top row first, unchanged.
void WriteTiff(RowSource& rows, const Palette& palette, ByteSink& out);

}  // namespace korvel
