#include "formats/targa_writer.h"

#include <array>

#include "formats/byte_io.h"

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

  // Both bytes of each entry's pixel, low byte first.
  std::array<std::uint8_t, 2 * PaletteEntries> pixelBytes;
  for (int i = 0; i < PaletteEntries; ++i) {
    const std::uint16_t v = TargaPixel(palette[i * 3], palette[i * 3 + 1], palette[i * 3 + 2]);
    pixelBytes[2 * i] = static_cast<std::uint8_t>(v);
    pixelBytes[2 * i + 1] = static_cast<std::uint8_t>(v >> 8);
  }
  std::vector<std::uint8_t> line(2 * static_cast<std::size_t>(evenWidth), 0);
  for (int y = height - 1; y >= 0; --y) {
    const auto row = SourceRow(rows, y);
    std::uint8_t* to = line.data();
    for (const std::uint8_t v : row) {
      to[0] = pixelBytes[2 * v];
      to[1] = pixelBytes[2 * v + 1];
      to += 2;
    }
    out.Write(line);
  }
}

}  // namespace korvel
