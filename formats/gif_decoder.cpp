#include "formats/gif_decoder.h"

#include <algorithm>
#include <vector>

#include "formats/byte_io.h"
#include "formats/gif_lzw_decoder.h"
#include "formats/suite_error.h"

namespace korvel {
namespace {

// Raised with the text the program shows.
constexpr int RefusedWithText = 253;

// Colour table entries from entry 0 on, each component divided by 4.
void ReadColourTable(ByteReader& in, int entries, Palette& palette) {
  const auto bytes = in.Bytes(static_cast<std::size_t>(entries) * 3);
  for (std::size_t i = 0; i < bytes.size(); ++i) palette[i] = static_cast<std::uint8_t>(bytes[i] >> 2);
}

int TableEntries(std::uint8_t flags) { return 2 << (flags & 7); }

// Skips blocks up to the image separator: extensions whole, any other byte
// alone. False when the file ends first.
bool FindImage(ByteReader& in) {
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

}  // namespace

DecodedPicture DecodeGif(std::span<const std::uint8_t> file, DecodeHost& host) {
  ByteReader in(file, ErrorCode::InputPastEnd, "GIF file cut short");
  // The signature is found by its "G", whatever stands before it.
  while (in.U8() != 'G') {
  }
  in.Skip(2);
  const auto version = in.Bytes(3);
  const auto is = [&version](const char* v) { return std::equal(version.begin(), version.end(), v); };
  if (is("89a")) {
    if (!host.TakeFirstImageOf89a()) throw SuiteError(RefusedWithText, "Aborted by user.");
  } else if (!is("87a")) {
    throw SuiteError(RefusedWithText, "Bad GIF signature !");
  }

  DecodedPicture picture;
  picture.width = in.U16();
  picture.height = in.U16();
  const std::uint8_t screenFlags = in.U8();
  in.Skip(2);  // background colour, pixel aspect
  if (screenFlags & 0x80) ReadColourTable(in, TableEntries(screenFlags), picture.palette);
  host.StartPicture(picture.width, picture.height, false);

  if (!FindImage(in)) throw SuiteError(ErrorCode::CannotCreateDestination, "no image in the GIF file");
  const int left = in.U16(), top = in.U16(), width = in.U16();
  if (width > picture.width) throw SuiteError(RefusedWithText, "Image > Screen !");
  const int height = in.U16();
  if (height > picture.height) throw SuiteError(RefusedWithText, "Image > Screen !");
  const std::uint8_t imageFlags = in.U8();
  // The local table stands between the descriptor and the code size.
  if (imageFlags & 0x80) ReadColourTable(in, TableEntries(imageFlags), picture.palette);
  const int minCodeSize = in.U8();

  // Rows go to the picture at the image's place, cut at its right and
  // bottom edges. The row buffer keeps the last row written, so a row the
  // data ends in is completed with that row's pixels.
  const int visible = std::max(0, std::min(width, picture.width - left));
  std::vector<std::uint8_t> row(static_cast<std::size_t>(width));
  DecodeGifImageData(in, minCodeSize, width, height, (imageFlags & 0x40) != 0,
                     [&](int y, std::span<const std::uint8_t> pixels) {
                       std::copy(pixels.begin(), pixels.end(), row.begin());
                       if (top + y < picture.height && visible > 0)
                         host.WriteRow(top + y, left, std::span(row).first(static_cast<std::size_t>(visible)));
                     });
  return picture;
}

}  // namespace korvel
