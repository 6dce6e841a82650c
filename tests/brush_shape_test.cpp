/*
 * Checks brush building. For each shape and size, BuildBrush fills the brush's image and mask
 * blocks, its width and height fields and the pointer's painting limits, and the test compares
 * these with a table. A second test checks the pixel order that ShapeFor gives.
 */
#include "paint/tools/brush_shape.h"

#include <gtest/gtest.h>

namespace korvel {
namespace {

TEST(BrushShape, BoxesAndPaintingLimits) {
  struct Case {
    // Width and height are the block's full size, and maxX and maxY are the painting limits, e.g.
    // 300 and 180 for the 20 by 20 rectangle; pixels counts the cells the shape paints.
    int shape, size, width, height, maxX, maxY;
    std::size_t pixels;
  } cases[] = {
      {RectangleBrush, 1, 1, 1, 319, 199, 1},    {RectangleBrush, 2, 2, 2, 318, 198, 4},
      {RectangleBrush, 6, 20, 20, 300, 180, 400}, {DiscBrush, 1, 3, 3, 317, 197, 5},
      {DiscBrush, 2, 4, 4, 316, 196, 12},         {DiscBrush, 3, 6, 6, 314, 194, 24},
      {LineBrush, 1, 1, 3, 319, 197, 3},          {LineBrush, 3, 1, 11, 319, 189, 11},
      {LineBrush, 5, 7, 1, 313, 199, 7},          {DiagonalBrush, 1, 4, 4, 315, 195, 4},
      {DiagonalBrush, 5, 7, 7, 312, 192, 7},      {DiagonalBrush, 6, 11, 11, 308, 188, 11},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "shape " << c.shape << " size " << c.size);
    Platform p;
    KorvelState k;
    k.brush.settings.BrushShape = c.shape;
    k.brush.settings.BrushSize = c.size;
    p.handOver.FgColour = 87;
    BuildBrush(p, k);
    // The brush fields hold one less than the block size, so the 20-wide rectangle stores 19.
    EXPECT_EQ(k.brush.BrushWidth, c.width - 1);
    EXPECT_EQ(k.brush.BrushHeight, c.height - 1);
    EXPECT_EQ(p.handOver.PointerMaxX, c.maxX);
    EXPECT_EQ(p.handOver.PointerMaxY, c.maxY);
    const BlockSize size = ReadBlockHeader(k.brush.image);
    EXPECT_EQ(size.width, c.width);
    EXPECT_EQ(size.height, c.height);
    std::size_t inImage = 0, inMask = 0;
    // Pixels start after the four header bytes, and each cell painted in the foreground colour 87
    // must be exactly a cell set to 255 in the mask.
    for (std::size_t i = 4; i < k.brush.image.size(); ++i) {
      inImage += k.brush.image[i] == 87;
      inMask += k.brush.mask[i] == 255;
      EXPECT_EQ(k.brush.image[i] == 87, k.brush.mask[i] == 255);
    }
    EXPECT_EQ(inImage, c.pixels);
    EXPECT_EQ(inMask, c.pixels);
  }
}

TEST(BrushShape, DiagonalsFallAndRise) {
  // Size 1 and size 4 run the diagonal in opposite directions.
  const BrushShape falling = ShapeFor(DiagonalBrush, 1), rising = ShapeFor(DiagonalBrush, 4);
  EXPECT_EQ(falling.pixels.front(), std::make_pair(0, 0));
  EXPECT_EQ(falling.pixels.back(), std::make_pair(3, 3));
  EXPECT_EQ(rising.pixels.front(), std::make_pair(3, 0));
  EXPECT_EQ(rising.pixels.back(), std::make_pair(0, 3));
  // The size-1 disc is the five-pixel plus, listed in order of its second coordinate.
  const BrushShape plus = ShapeFor(DiscBrush, 1);
  EXPECT_EQ(plus.pixels, (std::vector<std::pair<int, int>>{{1, 0}, {0, 1}, {1, 1}, {2, 1}, {1, 2}}));
}

}  // namespace
}  // namespace korvel
