/*
 * Checks that views and sub-views of an image reach its own pixels and are cut to it, that copying
 * between views takes only their overlap, and that a block image's pixels follow its header.
 */
#include "formats/indexed_image.h"

#include <gtest/gtest.h>

#include "formats/block_image.h"
#include "formats/suite_error.h"

namespace korvel {
namespace {

TEST(ImageView, SubViewsAddressTheSamePixelsAndAreCutToThePicture) {
  IndexedImage image(800, 600);
  const ImageView all = image.View();
  // Corners are inclusive and cut at width 800: columns 790 to 799 and rows 10 to 12 remain, so
  // the view's (9, 2) is the image's (799, 12).
  const ImageView part = all.Sub({790, 10, 900, 12});  // runs off the right edge
  EXPECT_EQ(part.width, 10);
  EXPECT_EQ(part.height, 3);
  part.At(9, 2) = 5;
  EXPECT_EQ(image.At(799, 12), 5);
  EXPECT_EQ(all.Sub({2, 2, 1, 1}).width, 2);  // corners in any order
  EXPECT_EQ(all.Sub({900, 0, 950, 5}).width, 0);
  const ConstImageView reading = part;
  EXPECT_EQ(reading.At(9, 2), 5);
}

TEST(ImageView, CopyViewCopiesWhatBothHold) {
  IndexedImage source(4, 3, 1), target(3, 5, 0);
  source.At(2, 2) = 9;
  CopyView(source.View(), target.View());
  EXPECT_EQ(target.At(2, 2), 9);
  // Row 3 lies below the three-row source, so it keeps its 0.
  EXPECT_EQ(target.At(0, 3), 0);
}

TEST(BlockImage, HeaderAndViewOfItsPixels) {
  std::vector<std::uint8_t> block(BlockImageBytes(3, 2));
  WriteBlockHeader(block, 3, 2);
  EXPECT_EQ(block[0], 24);
  EXPECT_EQ(block[2], 2);
  BlockPixels(std::span(block)).At(2, 1) = 7;
  EXPECT_EQ(block.back(), 7);
  // A header that promises more pixels than follow is refused.
  block.pop_back();
  EXPECT_THROW(ReadBlockHeader(block), SuiteError);
}

}  // namespace
}  // namespace korvel
