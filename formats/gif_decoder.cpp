#include "formats/gif_decoder.h"

#include <algorithm>
#include <vector>

#include "formats/gif_lzw_decoder.h"
#include "formats/suite_error.h"

namespace korvel {
void ReadGifColourTable(ByteReader& in, int entries, Palette& palette) {
  const auto bytes = in.Bytes(static_cast<std::size_t>(entries) * 3);
  for (std::size_t i = 0; i < bytes.size() && i < palette.size(); ++i)
    palette[i] = static_cast<std::uint8_t>(bytes[i] >> 2);
}

bool FindGifImage(ByteReader& in) {
  while (!in.AtEnd()) {
    const std::uint8_t introducer = in.U8();
    if (introducer == ',') return true;
    if (introducer != '!' || in.AtEnd()) continue;
    in.U8();  // label
    while (!in.AtEnd()) {
      const std::size_t count = in.U8();
      if (count == 0) break;
      in.Skip(std::min(count, in.Remaining()));
    }
  }
  return false;
}

GifImageDescriptor ReadGifImageDescriptor(ByteReader& in, Palette& palette) {
  GifImageDescriptor d;
  d.left = in.U16();
  d.top = in.U16();
  d.width = in.U16();
  d.height = in.U16();
  const std::uint8_t flags = in.U8();
  d.interlaced = (flags & 0x40) != 0;
  // The local table stands between the descriptor and the code size.
  if (flags & 0x80) ReadGifColourTable(in, GifTableEntries(flags), palette);
  d.minCodeSize = in.U8();
  return d;
}

DecodedPicture DecodeGif(std::span<const std::uint8_t> file, DecodeHost& host) {
  ByteReader in(file, ErrorCode::InputPastEnd, "GIF file cut short");
  // The signature is found by its "G", whatever stands before it.
  while (in.U8() != 'G') {
  }
  in.Skip(2);
  const auto version = in.Bytes(3);
  const auto is = [&version](const char* v) { return std::equal(version.begin(), version.end(), v); };
  if (is("89a")) {
    if (!host.TakeFirstImageOf89a()) RefuseFile("Aborted by user.");
  } else if (!is("87a")) {
    RefuseFile("Bad GIF signature !");
  }

  DecodedPicture picture;
  picture.width = in.U16();
  picture.height = in.U16();
  const std::uint8_t screenFlags = in.U8();
  in.Skip(2);  // background colour, pixel aspect
  if (screenFlags & 0x80) ReadGifColourTable(in, GifTableEntries(screenFlags), picture.palette);
  host.StartPicture(picture.width, picture.height, false);

  if (!FindGifImage(in)) throw SuiteError(ErrorCode::CannotCreateDestination, "no image in the GIF file");
  const GifImageDescriptor image = ReadGifImageDescriptor(in, picture.palette);
  if (image.width > picture.width || image.height > picture.height)
    RefuseFile("Image > Screen !");

  // Rows go to the picture at the image's place, cut at its right and
  // bottom edges. The row buffer keeps the last row written, so a row the
  // data ends in is completed with that row's pixels.
  const int visible = std::max(0, std::min(image.width, picture.width - image.left));
  std::vector<std::uint8_t> row(static_cast<std::size_t>(image.width));
  DecodeGifImageData(in, image.minCodeSize, image.width, image.height, image.interlaced,
                     [&](int y, std::span<const std::uint8_t> pixels) {
                       std::copy(pixels.begin(), pixels.end(), row.begin());
                       if (image.top + y < picture.height && visible > 0)
                         host.WriteRow(image.top + y, image.left, std::span(row).first(static_cast<std::size_t>(visible)));
                     });
  return picture;
}

}  // namespace korvel
