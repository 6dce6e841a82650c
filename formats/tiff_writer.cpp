#include "formats/tiff_writer.h"

#include "formats/byte_io.h"

namespace korvel {

namespace {

enum TiffType : std::uint16_t { Short = 3, Long = 4 };

void Entry(ByteWriter& out, std::uint16_t tag, TiffType type, std::uint32_t count, std::uint32_t value) {
  out.U16(tag);
  out.U16(type);
  out.U32(count);
  if (type == Short && count == 1) {
    out.U16(static_cast<std::uint16_t>(value));
    out.U8('0');  // the unused half of the field, as the program always filled it
    out.U8('0');
  } else {
    out.U32(value);
  }
}

}  // namespace

void WriteTiff(RowSource& rows, const Palette& palette, ByteSink& out) {
  CheckPictureToWrite(rows);
  const auto width = static_cast<std::uint32_t>(rows.Width()), height = static_cast<std::uint32_t>(rows.Height());
  const std::uint32_t countsAt = TiffStripTables + 4 * height;
  const std::uint32_t pixelsAt = TiffStripTables + 8 * height;

  ByteWriter head(pixelsAt);
  head.U8('I');
  head.U8('I');
  head.U16(42);
  head.U32(8);  // the directory follows
  head.U16(11);
  Entry(head, 254, Long, 1, 0);       // new subfile type
  Entry(head, 256, Long, 1, width);   // image width
  Entry(head, 257, Long, 1, height);  // image length
  Entry(head, 258, Short, 1, 8);      // bits per sample
  Entry(head, 259, Short, 1, 1);      // no compression
  head.U16(262);                      // photometric interpretation: palette
  head.U16(Short);
  head.U32(1);
  head.U32(3);
  // One strip a row. A single strip's offset and byte count fit the entry
  // itself, where every reader looks for them; more go in the tables.
  Entry(head, 273, Long, height, height == 1 ? pixelsAt : TiffStripTables);
  Entry(head, 277, Short, 1, 1);  // samples per pixel
  Entry(head, 278, Long, 1, 1);   // rows per strip
  Entry(head, 279, Long, height, height == 1 ? width : countsAt);
  Entry(head, 320, Short, 3 * PaletteEntries, TiffDirectoryEnd);  // colour map
  head.U32(0);  // no next directory
  for (int c = 0; c < 3; ++c)
    for (int i = 0; i < PaletteEntries; ++i) head.U16(TiffColourValue(palette[i * 3 + c]));
  for (std::uint32_t y = 0; y < height; ++y) head.U32(pixelsAt + y * width);
  for (std::uint32_t y = 0; y < height; ++y) head.U32(width);
  out.Write(head.View());

  for (int y = 0; y < rows.Height(); ++y) out.Write(SourceRow(rows, y));
}

}  // namespace korvel
