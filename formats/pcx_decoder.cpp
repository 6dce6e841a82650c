#include "formats/pcx_decoder.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "formats/byte_io.h"
#include "formats/pcx_writer.h"

namespace korvel {

namespace {

constexpr const char* CutShort = "PCX file cut short.";

struct PcxHeader {
  int width = 0, height = 0;
  int lineBytes = 0;
  bool sizeDiffers = false;
};

PcxHeader ReadHeader(std::span<const std::uint8_t> file) {
  if (file.size() < PcxHeaderBytes) RefuseFile(CutShort);
  ByteReader in(file);
  in.Skip(1);  // manufacturer
  const int version = in.U8(), encoding = in.U8(), bitsPerPixel = in.U8();
  in.Skip(4);  // left and top, taken as 0
  PcxHeader h;
  h.width = in.I16() + 1;
  h.height = in.I16() + 1;
  const int xResolution = in.I16(), yResolution = in.I16();
  in.Seek(65);
  const int planes = in.U8();
  h.lineBytes = in.U16();

  if (bitsPerPixel * planes != 8) RefuseFile("256-color PCX req'd.");
  h.sizeDiffers = xResolution != h.width || yResolution != h.height;
  if (encoding != 1) RefuseFile("PCX RLE req'd.");
  if (version != 5) RefuseFile("PCX v3.0+ req'd.");
  if (h.width < 1 || h.height < 1 || h.lineBytes < h.width) RefuseFile("Bad PCX header.");
  CheckVirtualScreenSize(h.width, h.height);
  return h;
}

}  // namespace

DecodedPicture DecodePcx(std::span<const std::uint8_t> file, DecodeHost& host) {
  const PcxHeader h = ReadHeader(file);
  host.StartPicture(h.width, h.height, h.sizeDiffers);

  const std::uint8_t* at = file.data() + PcxHeaderBytes;
  const std::uint8_t* const end = file.data() + file.size();
  // A line is decoded whole, with room for a run of 256 past its end; a
  // line ends when it holds at least lineBytes bytes, and a run that goes
  // past the end loses its surplus with the line's padding.
  std::vector<std::uint8_t> line(h.lineBytes + 256 + 16);
  for (int y = 0; y < h.height; ++y) {
    std::uint8_t* to = line.data();
    std::uint8_t* const lineEnd = to + h.lineBytes;
    // A line takes at most two bytes of data a pixel: with that much left,
    // the end of the data needs no watching.
    if (end - at >= 2 * static_cast<std::ptrdiff_t>(h.lineBytes)) {
      // Single bytes and short runs mix in most pictures: both are taken
      // without a branch on which one it is, a short run as one store.
      while (to < lineEnd) {
        const std::uint8_t b = at[0];
        const bool isRun = b >= 0xC0;
        const int run = !isRun ? 1 : b == 0xC0 ? 256 : b - 0xC0;
        const std::uint8_t value = isRun ? at[1] : b;
        at += 1 + isRun;
        if (run <= 16)
          std::memset(to, value, 16);
        else
          std::memset(to, value, run);
        to += run;
      }
    } else {
      while (to < lineEnd) {
        if (at == end || (*at >= 0xC0 && end - at < 2)) {
          const auto decoded = static_cast<std::size_t>(to - line.data());
          if (decoded > 0) host.WriteRow(y, 0, std::span(line).first(std::min<std::size_t>(decoded, h.width)));
          RefuseFile(CutShort);
        }
        const std::uint8_t b = *at++;
        const int run = b < 0xC0 ? 1 : b == 0xC0 ? 256 : b - 0xC0;
        std::memset(to, b < 0xC0 ? b : *at++, run);
        to += run;
      }
    }
    host.WriteRow(y, 0, std::span(line).first(h.width));
  }

  // The palette: the marker 12 and 768 bytes at the very end of the file.
  constexpr std::size_t tail = 1 + PaletteBytes;
  if (file.size() < tail || file[file.size() - tail] != PcxPaletteMarker) RefuseFile("Palette error.");
  DecodedPicture picture;
  picture.width = h.width;
  picture.height = h.height;
  const auto colours = file.last(PaletteBytes);
  std::transform(colours.begin(), colours.end(), picture.palette.begin(), [](std::uint8_t c) { return c / 4; });
  return picture;
}

}  // namespace korvel
