#include "formats/pcx_decoder.h"

#include <algorithm>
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
  std::vector<std::uint8_t> row(h.width);
  for (int y = 0; y < h.height; ++y) {
    // A line ends when it holds at least lineBytes bytes; a run that goes
    // past the end of the line loses its surplus with the line's padding.
    int count = 0;
    while (count < h.lineBytes) {
      if (at == end || (*at >= 0xC0 && end - at < 2)) {
        if (count > 0) host.WriteRow(y, 0, std::span(row).first(std::min(count, h.width)));
        RefuseFile(CutShort);
      }
      int run = 1;
      if (*at >= 0xC0) {
        run = *at++ - 0xC0;
        if (run == 0) run = 256;
      }
      const std::uint8_t value = *at++;
      if (count < h.width) std::fill_n(row.begin() + count, std::min(run, h.width - count), value);
      count += run;
    }
    host.WriteRow(y, 0, row);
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
