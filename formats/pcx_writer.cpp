#include "formats/pcx_writer.h"

#include <algorithm>

#include "formats/byte_io.h"

namespace korvel {

void EncodePcxLine(std::span<const std::uint8_t> line, std::vector<std::uint8_t>& out) {
  const std::size_t start = out.size();
  out.resize(start + 2 * line.size());  // the longest encoding: every byte a pair
  std::uint8_t* to = out.data() + start;
  const std::uint8_t* at = line.data();
  const std::uint8_t* const end = at + line.size();
  while (at < end) {
    const std::uint8_t value = *at;
    const std::size_t limit = std::min<std::size_t>(63, end - at);
    std::size_t length = 1;
    while (length < limit && at[length] == value) ++length;
    // A run of one byte below 0xC0 is the byte alone. Written without a
    // branch: in most pictures runs are short and their values mixed.
    const bool pair = length > 1 || value >= 0xC0;
    to[0] = pair ? static_cast<std::uint8_t>(0xC0 + length) : value;
    to[1] = value;
    to += 1 + pair;
    at += length;
  }
  out.resize(static_cast<std::size_t>(to - out.data()));
}

void WritePcx(RowSource& rows, const Palette& palette, ByteSink& out) {
  CheckPictureToWrite(rows);
  const int width = rows.Width(), height = rows.Height();
  const int lineBytes = width + (width & 1);

  ByteWriter head(PcxHeaderBytes);
  head.U8(10);  // manufacturer
  head.U8(5);   // version
  head.U8(1);   // run-length encoding
  head.U8(8);   // bits per pixel
  head.U16(0);  // left
  head.U16(0);  // top
  head.U16(static_cast<std::uint16_t>(width - 1));
  head.U16(static_cast<std::uint16_t>(height - 1));
  head.U16(static_cast<std::uint16_t>(width));  // the resolution fields give the picture's size
  head.U16(static_cast<std::uint16_t>(height));
  head.Fill(3, 0);  // the 16-colour palette nobody uses
  head.Fill(45, 255);
  head.U8(0);
  head.U8(1);  // planes
  head.U16(static_cast<std::uint16_t>(lineBytes));
  head.Fill(60, 0);
  out.Write(head.View());

  // Encoded rows go out in blocks of about 64 KB.
  constexpr std::size_t Block = 65536;
  std::vector<std::uint8_t> line(lineBytes, 0);
  std::vector<std::uint8_t> encoded;
  encoded.reserve(Block + 2 * static_cast<std::size_t>(lineBytes));
  for (int y = 0; y < height; ++y) {
    const auto row = SourceRow(rows, y);
    std::copy(row.begin(), row.end(), line.begin());
    EncodePcxLine(line, encoded);
    if (encoded.size() >= Block) {
      out.Write(encoded);
      encoded.clear();
    }
  }
  out.Write(encoded);

  std::vector<std::uint8_t> tail(1 + PaletteBytes);
  tail[0] = PcxPaletteMarker;
  for (int i = 0; i < PaletteBytes; ++i) tail[1 + i] = static_cast<std::uint8_t>((palette[i] & 63) * 4);
  out.Write(tail);
}

}  // namespace korvel
