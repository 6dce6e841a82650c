/*
 * Reads and writes the 4-byte header of block images and hands out views onto their pixels. Each
 * view is made only after the header has been checked against the bytes it is given.
 */
#include "formats/block_image.h"

#include "formats/byte_io.h"
#include "formats/suite_error.h"

namespace korvel {

BlockSize ReadBlockHeader(std::span<const std::uint8_t> block) {
  ByteReader in(block, ErrorCode::BadFileNameOrNumber, "block image too short");
  BlockSize size;
  // The word holds the width times 8, so a stored 64 gives width 8 and a stored 20 gives 2, the
  // remainder dropped.
  size.width = in.U16() / 8;
  size.height = in.U16();
  // The pixels the header announces must fit in the bytes after the 4 header bytes; a 10 x 10
  // block needs at least 104 bytes in all.
  if (static_cast<std::size_t>(size.width) * size.height > in.Remaining())
    in.Fail("block image larger than its data");
  return size;
}

void WriteBlockHeader(std::span<std::uint8_t> block, int width, int height) {
  if (block.size() < BlockHeaderBytes) throw SuiteError(ErrorCode::SubscriptOutOfRange, "block buffer too small");
  // Width 100 is stored as 800 = 0x0320, low byte first: 0x20, then 0x03.
  const int widthBits = width * 8;
  block[0] = static_cast<std::uint8_t>(widthBits);
  block[1] = static_cast<std::uint8_t>(widthBits >> 8);
  block[2] = static_cast<std::uint8_t>(height);
  block[3] = static_cast<std::uint8_t>(height >> 8);
}

ConstImageView BlockPixels(std::span<const std::uint8_t> block) {
  const BlockSize size = ReadBlockHeader(block);
  return {block.data() + BlockHeaderBytes, size.width, size.height};
}

ImageView BlockPixels(std::span<std::uint8_t> block) {
  const BlockSize size = ReadBlockHeader(block);
  return {block.data() + BlockHeaderBytes, size.width, size.height};
}

}  // namespace korvel
