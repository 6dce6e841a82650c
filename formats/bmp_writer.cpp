/*
 * Writes an 8-bit BMP from a RowSource. The header and colour table are built in a ByteWriter and
 * written in one go. Then each row, bottom row first, is copied as it is or mapped through the
 * system-colour pixel map into a zero-padded line buffer.
 */
#include "formats/bmp_writer.h"

#include <algorithm>
#include <numeric>

#include "formats/bmp_system_colours.h"
#include "formats/byte_io.h"
#include "formats/byte_map.h"

namespace korvel {

void WriteBmp(RowSource& rows, const Palette& palette, ByteSink& out) {
  CheckPictureToWrite(rows);
  const int width = rows.Width(), height = rows.Height();
  // Width 101 gives 104. The header announces this padded width, so the filler shows as columns of
  // pixel value 0.
  const int padded = (width + 3) & ~3;
  const bool matched = HasSystemColours(palette);
  SystemColourMatch match;
  if (matched) {
    match.palette = palette;
    std::iota(match.pixelMap.begin(), match.pixelMap.end(), 0);
  } else {
    match = MatchSystemColours(palette);
  }

  ByteWriter head(BmpPixelOffset);
  head.U8('B');
  head.U8('M');
  // The file size is the padded rows plus the 1078 bytes that stand before them.
  head.U32(static_cast<std::uint32_t>(padded) * static_cast<std::uint32_t>(height) + BmpPixelOffset);
  head.U32(0);
  head.U32(BmpPixelOffset);
  head.U32(40);  // information header
  head.U32(static_cast<std::uint32_t>(padded));
  head.U32(static_cast<std::uint32_t>(height));
  head.U16(1);  // planes
  head.U16(8);  // bits per pixel
  head.U32(0);  // no compression
  head.U32(0);  // image size not given
  head.U32(static_cast<std::uint32_t>(padded) * 8);  // resolution fields as the program always wrote them
  head.U32(static_cast<std::uint32_t>(height) * 8);
  head.U32(0);  // colours used
  head.U32(0);  // important colours
  for (int i = 0; i < PaletteEntries; ++i) {
    // Components are widened from 6 to 8 bits in blue, green, red order: 63 gives 255 and 32 gives
    // 129.
    for (const int c : {2, 1, 0}) head.U8(static_cast<std::uint8_t>((match.palette[i * 3 + c] & 63) * 255 / 63));
    head.U8(0);
  }
  out.Write(head.View());

  // The buffer is zeroed once; each row overwrites only its own length, so the padding stays zero
  // for every row.
  std::vector<std::uint8_t> line(padded, 0);
  for (int y = height - 1; y >= 0; --y) {
    const auto row = SourceRow(rows, y);
    if (matched)
      std::copy(row.begin(), row.end(), line.begin());
    else
      MapBytes(row, line.data(), match.pixelMap);
    out.Write(line);
  }
}

}  // namespace korvel
