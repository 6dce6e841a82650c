#pragma once
// BRISEL's PCX output: version 5, one plane of 8 bits, run-length encoded,
// the 256-colour palette at the end behind the marker byte 12.
#include <cstddef>
#include <span>

#include "formats/row_stream.h"

namespace korvel {

inline constexpr int PcxHeaderBytes = 128;
inline constexpr std::uint8_t PcxPaletteMarker = 12;

// The encoded form of one line (its runs never reach into the next line):
// runs of up to 63 equal bytes; a run of one byte below 0xC0 is that byte
// alone, every other run 0xC0 + length and the value. Appends to out.
void EncodePcxLine(std::span<const std::uint8_t> line, std::vector<std::uint8_t>& out);

// Writes the whole file. Lines hold an even number of bytes, as every PCX
// reader expects: for an odd width a 0 follows the last pixel of each row.
// The palette is written as the 6-bit components times 4.
void WritePcx(RowSource& rows, const Palette& palette, ByteSink& out);

}  // namespace korvel
