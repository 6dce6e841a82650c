#pragma once
// The one LZW decoder of GIF image data, for every program that reads GIF
// files: the virtual-screen decoder writes its rows into the virtual screen,
// the GIF-to-screen program scales them onto the display. The decoder hands
// over each finished row with its row number, in the order the data holds
// them (top to bottom, or the four interlace passes).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

#include "formats/byte_io.h"

namespace korvel {

// Row numbers of an image (0 = its top row) in the order its data holds
// them: top to bottom, or interlaced: every 8th row from row 0, every 8th
// from row 4, every 4th from row 2, every 2nd from row 1. A pass that would
// start below the image is left out (a 3-row image holds rows 0, 2, 1).
class GifRowOrder {
 public:
  GifRowOrder(int height, bool interlaced) : height_(height), interlaced_(interlaced) {}
  // The next row, or -1 after the last.
  int Next();

 private:
  int height_;
  bool interlaced_;
  int pass_ = 0, row_ = 0;
};

// Row y of the image (0 = its top row) and its pixels. A row holds `width`
// pixels, except the row in which the data ended early: it comes with the
// pixels decoded so far (at least one).
using GifRowFunction = std::function<void(int y, std::span<const std::uint8_t> pixels)>;

// Decodes the image data that follows the minimum code size byte: data
// sub-blocks up to a zero-length one. Leaves `in` after that terminator (or
// at the end of the bytes). Returns the number of pixels handed over.
//
// Damaged data ends the decoding quietly, keeping the rows decoded so far:
// an end code, a zero-length sub-block, the end of the bytes, a first code
// after a clear code that stands for no pixel. A code above the next free
// code counts as the next free code; once the table holds 4096 entries no
// more are added and the width stays 12 until a clear code. Pixels beyond
// the last row are ignored. A code size outside 2 to 8, or an image without
// pixels, decodes nothing.
std::size_t DecodeGifImageData(ByteReader& in, int minCodeSize, int width, int height, bool interlaced,
                               const GifRowFunction& onRow);

}  // namespace korvel
