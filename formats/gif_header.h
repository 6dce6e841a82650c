#pragma once
// The few values of a GIF file's header that decide whether the paint
// program can take the picture: the logical screen and the size of the
// global colour table.
#include <cstdint>
#include <span>

namespace korvel {

struct GifHeader {
  // Unsigned: a width of 40000 is a very wide picture, not a negative one.
  std::uint16_t width = 0, height = 0;
  int colours = 0;  // 2 to 256, from the packed field
};

// The most bytes the header reader looks at: up to 8 bytes before the "G",
// the rest of the signature, the version, both sizes and the packed field.
inline constexpr std::size_t GifHeaderLimit = 8 + 2 + 3 + 4 + 1;

// Reads from the start of the file: bytes up to a "G" (at most 8), two more
// signature bytes, the version, then width, height and the packed field.
// A version other than "87a", or a file that ends inside all this, is
// error 250.
GifHeader ParseGifHeader(std::span<const std::uint8_t> file);

}  // namespace korvel
