/*
 * Tests the Targa writer. Each palette colour, with six bits per component, becomes a 16-bit pixel
 * with five bits each. Rows go out bottom first after an 18-byte header, and odd widths are padded
 * to an even count.
 */
#include "formats/targa_writer.h"

#include <gtest/gtest.h>

#include "tests/formats/format_test_support.h"

namespace korvel {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(TargaWriter, PixelsKeepFiveBitsOfEachComponent) {
  // Each component loses its lowest bit, and red, green and blue take bits 10, 5 and 0: {2, 4, 6}
  // gives 1 << 10 | 2 << 5 | 3 = 0x0443, and a component of 1 becomes 0.
  const struct {
    Rgb colour;
    std::uint16_t pixel;
  } cases[] = {
      {{63, 0, 0}, 0x7C00}, {{0, 0, 63}, 0x001F}, {{1, 1, 1}, 0},
      {{0, 63, 0}, 0x03E0}, {{63, 63, 63}, 0x7FFF}, {{2, 4, 6}, 0x0443},
  };
  for (const auto& c : cases) {
    Palette palette{};
    palette[3] = static_cast<std::uint8_t>(c.colour.red);
    palette[4] = static_cast<std::uint8_t>(c.colour.green);
    palette[5] = static_cast<std::uint8_t>(c.colour.blue);
    IndexedImage image(2, 1, 1);
    const Bytes file = WritePictureToMemory(WriteTarga, image.View(), palette);
    EXPECT_EQ(test::U16At(file, 18), c.pixel) << c.colour.red << " " << c.colour.green << " " << c.colour.blue;
  }
}

TEST(TargaWriter, HeaderAndRowsBottomFirst) {
  IndexedImage image(4, 3);
  for (int y = 0; y < 3; ++y) image.At(0, y) = static_cast<std::uint8_t>(y + 1);
  Palette palette{};
  for (int i = 0; i < 4; ++i) palette[i * 3] = static_cast<std::uint8_t>(i * 2);  // red 2i -> pixel i << 10
  const Bytes file = WritePictureToMemory(WriteTarga, image.View(), palette);
  // Byte 2 is 2, bytes 12 and 14 hold the width 4 and height 3, and byte 16 holds 16 bits per
  // pixel.
  EXPECT_EQ(Bytes(file.begin(), file.begin() + 18), (Bytes{0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 0, 3, 0, 16, 0}));
  ASSERT_EQ(file.size(), 18u + 2 * 4 * 3);
  EXPECT_EQ(test::U16At(file, 18), 3 << 10);           // the bottom row comes first
  EXPECT_EQ(test::U16At(file, 18 + 8 * 2), 1 << 10);   // the top row last
}

TEST(TargaWriter, OddWidthsEndEachRowWithAZeroPixel) {
  IndexedImage image(3, 2, 1);
  Palette palette{};
  palette.fill(63);
  const Bytes file = WritePictureToMemory(WriteTarga, image.View(), palette);
  // Offset 12 holds the written width of 4, so each row takes 8 bytes.
  EXPECT_EQ(test::U16At(file, 12), 4);
  ASSERT_EQ(file.size(), 18u + 2 * 4 * 2);
  for (int row = 0; row < 2; ++row) {
    for (int x = 0; x < 3; ++x) EXPECT_EQ(test::U16At(file, 18 + row * 8 + x * 2), 0x7FFF);
    EXPECT_EQ(test::U16At(file, 18 + row * 8 + 6), 0);
  }
}

}  // namespace
}  // namespace korvel
