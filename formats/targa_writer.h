#pragma once
// BRISEL's Targa output: uncompressed 16-bit true colour, rows bottom first.
#include "formats/row_stream.h"

namespace korvel {

inline constexpr int TargaHeaderBytes = 18;

// The 16-bit pixel of a 6-bit colour: 5 bits of red, green and blue (the
// low bit of each component dropped), bit 15 clear.
inline std::uint16_t TargaPixel(int red, int green, int blue) {
  return static_cast<std::uint16_t>(((red & 63) >> 1) << 10 | ((green & 63) >> 1) << 5 | (blue & 63) >> 1);
}

// Writes the whole file. Rows hold an even number of pixels; for an odd
// width each row ends with one pixel of value 0.
void WriteTarga(RowSource& rows, const Palette& palette, ByteSink& out);

}  // namespace korvel
