#include "formats/targa_writer.h"

#include <bit>

#include "formats/byte_io.h"
#include "formats/byte_map.h"

namespace korvel {

void WriteTarga(RowSource& rows, const Palette& palette, ByteSink& out) {
  CheckPictureToWrite(rows);
  const int width = rows.Width(), height = rows.Height();
  const int evenWidth = width + (width & 1);

  ByteWriter head(TargaHeaderBytes);
  head.U8(0);  // no identification field
  head.U8(0);  // no colour map
  head.U8(2);  // uncompressed true colour
  head.Fill(9, 0);
  head.U16(static_cast<std::uint16_t>(evenWidth));
  head.U16(static_cast<std::uint16_t>(height));
  head.U8(16);  // bits per pixel
  head.U8(0);   // the first row stored is the bottom row
  out.Write(head.View());

  // Each entry's pixel, little-endian.
  WordTable pixels;
  for (int i = 0; i < PaletteEntries; ++i) {
    const std::uint16_t v = TargaPixel(palette[i * 3], palette[i * 3 + 1], palette[i * 3 + 2]);
    pixels[i] = std::endian::native == std::endian::little ? v : static_cast<std::uint16_t>(v << 8 | v >> 8);
  }
  std::vector<std::uint16_t> line(evenWidth, 0);
  for (int y = height - 1; y >= 0; --y) {
    const auto row = SourceRow(rows, y);
    MapBytesToWords(row, line.data(), pixels);
    out.Write({reinterpret_cast<const std::uint8_t*>(line.data()), 2 * line.size()});
  }
}

}  // namespace korvel
