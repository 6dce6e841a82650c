/*
 * Decodes uncompressed 8-bit BMP files into a virtual screen through a DecodeHost. ReadHeader
 * checks the signature, the format fields and the offsets, and yields the layout. DecodeBmp then
 * turns the colour table into a 6-bit palette and asks the host whether to widen an unusually
 * shaped picture. It then announces the picture with StartPicture and hands each stored row over
 * with WriteRow. Every refusal goes through RefuseFile.
 */
#include "formats/bmp_decoder.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "formats/bmp_writer.h"
#include "formats/byte_io.h"

namespace korvel {

namespace {

constexpr const char* CutShort = "BMP file cut short.";
constexpr const char* BadHeader = "Bad BMP header.";
constexpr std::uint32_t FileHeaderBytes = 14;
// Each table entry is 4 bytes (blue, green, red, unused), 1024 bytes in all.
constexpr std::uint32_t ColourTableBytes = 4 * PaletteEntries;

struct BmpLayout {
  int width = 0, height = 0;
  bool topDown = false;
  std::uint64_t colourTable = 0, pixels = 0;
};

BmpLayout ReadHeader(std::span<const std::uint8_t> file) {
  if (file.size() < 2 || file[0] != 'B' || file[1] != 'M') RefuseFile("Bad BMP signature.");
  if (file.size() < BmpHeaderBytes) RefuseFile(CutShort);
  ByteReader in(file);
  // Offset 10 holds the pixel-data offset, directly followed by the information header's size,
  // width, height, planes, bit count and compression; offset 46 is the colours-used field.
  in.Seek(10);
  const std::uint32_t pixelOffset = in.U32();
  const std::uint32_t infoBytes = in.U32();
  const std::int32_t width = in.I32(), height = in.I32();
  const int planes = in.U16(), bitsPerPixel = in.U16();
  const std::uint32_t compression = in.U32();
  in.Seek(46);
  const std::uint32_t coloursUsed = in.U32();

  if (planes != 1 || bitsPerPixel != 8) RefuseFile("256-color BMP req'd.");
  if (compression != 0) RefuseFile("Compressed BMPs will be supported soon.");
  if (coloursUsed != 0 && coloursUsed != 256) RefuseFile("256-color BMP req'd.");
  // The information header may be longer than the 40 bytes read here (later
  // versions add fields after them); the colour table follows it.
  if (infoBytes < 40 || width < 1 || height == 0 || height == INT32_MIN) RefuseFile(BadHeader);
  BmpLayout l;
  l.width = width;
  // A negative height marks rows stored top row first; INT32_MIN was refused above because its
  // absolute value does not fit.
  l.height = std::abs(height);
  l.topDown = height < 0;
  CheckVirtualScreenSize(l.width, l.height);
  // The table follows the 14-byte file header and the information header, whatever its length;
  // with 40 it spans bytes 54 to 1077. The sums are taken in 64 bits, so a huge infoBytes cannot
  // wrap.
  l.colourTable = FileHeaderBytes + std::uint64_t{infoBytes};
  const std::uint64_t tableEnd = l.colourTable + ColourTableBytes;
  if (tableEnd > file.size()) RefuseFile(CutShort);
  // A pixel offset of 0 means the pixels follow the table. An offset inside the table is refused,
  // and one past the file's end counts as cut short.
  l.pixels = pixelOffset == 0 ? tableEnd : pixelOffset;
  if (l.pixels < tableEnd) RefuseFile(BadHeader);
  if (l.pixels > file.size()) RefuseFile(CutShort);
  return l;
}

// 8-bit component to 6 bits, to the nearest (255 is odd, so there are no halves).
std::uint8_t SixBits(std::uint8_t c) { return static_cast<std::uint8_t>((c * 63 * 2 + 255) / (255 * 2)); }

}  // namespace

bool IsUsualScreenShape(int width, int height) {
  const float ratio = static_cast<float>(width) / static_cast<float>(height);
  // 640 x 480 gives 1.333 and 320 x 200 gives 1.6, both usual; 1920 x 1080 gives about 1.778,
  // which lies outside 1.80 to 1.83, so the host is asked.
  return (ratio > 1.30f && ratio < 1.34f) || ratio == 1.6f || (ratio > 1.80f && ratio < 1.83f);
}

int WidthAtFourThirds(int width, int height) {
  // Counts up one column at a time. For 300 x 240 the ratio first reaches the bound at 320; a
  // width already at or past 4:3 comes back unchanged.
  int padded = width;
  while (static_cast<float>(padded) / static_cast<float>(height) < 1.33333301544f) ++padded;
  return padded;
}

DecodedPicture DecodeBmp(std::span<const std::uint8_t> file, DecodeHost& host) {
  const BmpLayout l = ReadHeader(file);
  DecodedPicture picture;
  const auto table = file.subspan(l.colourTable, ColourTableBytes);
  // BMP tables store blue, green, red, so palette component c comes from byte 2 - c of the entry.
  for (int i = 0; i < PaletteEntries; ++i)
    for (int c = 0; c < 3; ++c) picture.palette[i * 3 + c] = SixBits(table[i * 4 + 2 - c]);

  picture.width = l.width;
  picture.height = l.height;
  // Widening changes only the announced width; rows still carry l.width pixels, so the added
  // columns are never written.
  if (!IsUsualScreenShape(l.width, l.height) && host.PadToFourThirds(l.width, l.height))
    picture.width = WidthAtFourThirds(l.width, l.height);
  host.StartPicture(picture.width, picture.height, false);

  // Rows of the width rounded up to 4 bytes; the filler bytes are no pixels
  // and are not handed over, so padded columns stay colour 0.
  const std::uint64_t rowBytes = (static_cast<std::uint64_t>(l.width) + 3) & ~std::uint64_t{3};
  for (int i = 0; i < l.height; ++i) {
    // In a bottom-up file of 3 rows, stored rows 0, 1, 2 go to y = 2, 1, 0.
    const int y = l.topDown ? i : l.height - 1 - i;
    // Width 5 gives rowBytes 8, so stored row 2 starts 16 bytes past the pixel offset.
    const std::uint64_t start = l.pixels + i * rowBytes;
    const std::uint64_t left = start < file.size() ? file.size() - start : 0;
    if (left < static_cast<std::uint64_t>(l.width)) {
      if (left > 0) host.WriteRow(y, 0, file.subspan(start, left));
      RefuseFile(CutShort);
    }
    host.WriteRow(y, 0, file.subspan(start, l.width));
  }
  return picture;
}

}  // namespace korvel
