/*
 * Tests the PNG writing used for session dumps. Palette components from 0 to 63 are scaled to 0 to
 * 255, and a full 320 by 200 screen written as an indexed PNG is read back through libpng's
 * simplified API. The check is that the pixel indexes and the palette survive the round trip.
 */
#include "platform/session_dump.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <vector>

#include "tests/test_support.h"

namespace korvel {
namespace {

TEST(PngWriter, ComponentsExpandBySixtyThreeToTwoFiftyFive) {
  EXPECT_EQ(ExpandComponent(0), 0);
  EXPECT_EQ(ExpandComponent(63), 255);
  // The results fit c × 255 / 63 rounded to nearest: 1 gives 4.05, so 4, and 32 gives 129.52, so
  // 130.
  EXPECT_EQ(ExpandComponent(1), 4);    // 4.05
  EXPECT_EQ(ExpandComponent(32), 130); // 129.52
  EXPECT_EQ(ExpandComponent(44), 178); // 178.10
}

// libpng reads what we write back as the same indexes and palette.
TEST(PngWriter, IndexedPngRoundTripsThroughLibpng) {
  test::ScratchDirectory dir;
  Display d;
  // The components vary with the index, so each channel has different values across the entries.
  for (int i = 0; i < 256; ++i) SetColour(d, i, i % 64, (i / 4) % 64, 63 - i % 64);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) PutPixel(d, x, y, (x + y * 3) & 0xFF);
  WriteDisplayPng("screen.png", d);

  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&image, "screen.png"));
  EXPECT_EQ(image.width, 320u);
  EXPECT_EQ(image.height, 200u);
  EXPECT_TRUE(image.format & PNG_FORMAT_FLAG_COLORMAP);
  // Asking for an RGB colormap keeps one index byte per pixel, with a three-byte colormap.
  image.format = PNG_FORMAT_RGB_COLORMAP;
  std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
  std::vector<std::uint8_t> colours(PNG_IMAGE_COLORMAP_SIZE(image));
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, colours.data()));
  ASSERT_EQ(image.colormap_entries, 256u);
  // The rows are 320 bytes in both buffers, so one offset addresses the same pixel in each. Every
  // 97th pixel is checked.
  for (int i = 0; i < 64000; i += 97) EXPECT_EQ(pixels[i], d.screen[i]);
  for (int i = 0; i < 768; i += 5) EXPECT_EQ(colours[i], ExpandComponent(d.palette[i]));
}

}  // namespace
}  // namespace korvel
