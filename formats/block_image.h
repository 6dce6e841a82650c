#pragma once
// Block images: a word with the width x 8, a word with the height, then the
// pixels row by row. Sprites, brushes, clips and screen buffers are kept so.
#include <cstdint>
#include <span>

#include "formats/indexed_image.h"

namespace korvel {

inline constexpr int BlockHeaderBytes = 4;

struct BlockSize {
  int width = 0, height = 0;
};

inline int BlockImageBytes(int width, int height) { return BlockHeaderBytes + width * height; }

// Width and height from a block image's header; throws SuiteError 52 when the
// header or the pixels it announces do not fit in the given bytes.
BlockSize ReadBlockHeader(std::span<const std::uint8_t> block);
// Writes the 4-byte header for a width x height block.
void WriteBlockHeader(std::span<std::uint8_t> block, int width, int height);

// The pixels of a block image as a view (header checked as above).
ConstImageView BlockPixels(std::span<const std::uint8_t> block);
ImageView BlockPixels(std::span<std::uint8_t> block);

}  // namespace korvel
