// The pixel code on pictures other than the screen: the virtual screen of
// up to 800x600 and rectangles of it reached through views with a stride.
#include <gtest/gtest.h>

#include <algorithm>

#include "formats/indexed_image.h"
#include "paint/imaging/median_filter.h"
#include "paint/imaging/weighted_kernel.h"
#include "paint/tools/line_kernel.h"
#include "platform/drawing.h"

namespace korvel {
namespace {

IndexedImage Noise(int width, int height) {
  IndexedImage image(width, height);
  for (std::size_t i = 0; i < image.pixels.size(); ++i) image.pixels[i] = static_cast<std::uint8_t>((i * 7919) % 251);
  return image;
}

int Count(const IndexedImage& image, int colour) {
  return static_cast<int>(std::count(image.pixels.begin(), image.pixels.end(), colour));
}

TEST(PictureViews, DrawingReachesTheFarCornerOfAVirtualScreen) {
  IndexedImage screen(800, 600);
  DrawLine(screen.View(), 700, 500, 900, 700, 5);  // runs off the bottom right
  EXPECT_EQ(screen.At(799, 599), 5);
  EXPECT_EQ(Count(screen, 5), 100);
  FillBox(screen.View(), 790, 590, 820, 620, 6);
  EXPECT_EQ(Count(screen, 6), 100);
  DrawBox(screen.View(), 0, 0, 799, 599, 7);
  EXPECT_EQ(Count(screen, 7), 2 * 800 + 2 * 598);
}

TEST(PictureViews, DrawingInARectangleStaysInsideIt) {
  IndexedImage screen(800, 600);
  const ImageView part = screen.View().Sub({400, 300, 409, 309});
  FillBox(part, -5, -5, 50, 50, 3);
  DrawLine(part, 0, 0, 100, 0, 4);
  EXPECT_EQ(Count(screen, 3), 90);
  EXPECT_EQ(Count(screen, 4), 10);
  EXPECT_EQ(screen.At(409, 300), 4);
  EXPECT_EQ(screen.At(410, 300), 0);
  ReplaceOthersInBox(part, 0, 0, 20, 4, 3, 8);  // the line's row becomes 8
  EXPECT_EQ(Count(screen, 8), 10);
  EXPECT_EQ(Count(screen, 3), 90);
  const std::uint8_t block[] = {1, 2, 3, 4};
  PutPixels(part, 8, 8, ConstImageView(block, 2, 2), PutAction::PutCopy);
  EXPECT_EQ(screen.At(409, 309), 4);
  EXPECT_EQ(screen.At(410, 309), 0);
}

// A filter over a rectangle of a large picture gives what it gives on the
// same pixels packed into a picture of their own, and writes nothing else.
TEST(PictureViews, FiltersWorkOnRectanglesOfALargePicture) {
  const IndexedImage source = Noise(800, 600);
  const Rect r{600, 450, 739, 559};
  IndexedImage target(800, 600, 9);
  MedianFilter(source.View().Sub(r), target.View().Sub(r));
  WeightedKernel(KernelWeights(6), source.View().Sub(r), target.View().Sub({0, 0, 139, 109}));

  IndexedImage packed(r.Width(), r.Height()), median(r.Width(), r.Height(), 9), kernel(r.Width(), r.Height(), 9);
  CopyView(source.View().Sub(r), packed.View());
  MedianFilter(packed.View(), median.View());
  WeightedKernel(KernelWeights(6), packed.View(), kernel.View());
  for (int y = 0; y < r.Height(); ++y)
    for (int x = 0; x < r.Width(); ++x) {
      ASSERT_EQ(target.At(r.x1 + x, r.y1 + y), median.At(x, y)) << x << "," << y;
      ASSERT_EQ(target.At(x, y), kernel.At(x, y)) << x << "," << y;
    }
  EXPECT_EQ(target.At(r.x1 - 1, r.y1), 9);
  EXPECT_EQ(target.At(r.x2 + 1, r.y2), 9);
}

// A brush line beyond a rectangle's right edge runs on into the rectangle's
// next row, as on the screen, not into the picture beside it.
TEST(PictureViews, BrushLinesRunOnWithinTheirOwnPicture) {
  IndexedImage screen(800, 600);
  const ImageView part = screen.View().Sub({100, 100, 109, 109});
  DrawLineReplace(part, 8, 0, 11, 0, 0, 9, 0);
  EXPECT_EQ(screen.At(108, 100), 9);
  EXPECT_EQ(screen.At(109, 100), 9);
  EXPECT_EQ(screen.At(100, 101), 9);
  EXPECT_EQ(screen.At(101, 101), 9);
  EXPECT_EQ(Count(screen, 9), 4);
  DrawLineReplace(part, 5, 9, 20, 9, 0, 7, 0);  // past the last pixel: dropped
  EXPECT_EQ(Count(screen, 7), 5);
}

}  // namespace
}  // namespace korvel
