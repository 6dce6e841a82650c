#pragma once
// BRISEL's BMP output: an uncompressed 8-bit Windows 3.x bitmap whose
// palette holds the 20 system colours in their reserved entries.
#include "formats/row_stream.h"

namespace korvel {

inline constexpr int BmpHeaderBytes = 54;
inline constexpr int BmpPixelOffset = BmpHeaderBytes + 1024;  // after the colour table

// Writes the whole file: the 54-byte header, the colour table (6-bit
// components widened as c * 255 div 63) and the rows bottom row first, each
// padded with zeros to a multiple of 4 bytes. The padded width is the width
// the header gives. Unless the palette already starts with the first ten
// system colours, palette and pixels go through MatchSystemColours first.
void WriteBmp(RowSource& rows, const Palette& palette, ByteSink& out);

}  // namespace korvel
