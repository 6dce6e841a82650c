// Files giflib writes (plain and interlaced, 87a and 89a with extensions,
// global and local colour tables, images placed on larger screens, odd
// sizes), read by our decoder and by giflib itself: same pixels, same colours.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/gif_decoder.h"
#include "tests/formats/gif_test_support.h"

namespace korvel {
namespace {

using test::MakePicture;
using test::Pattern;

// Describes one file for giflib to write: screen size, image place and size, interlacing, version,
// extensions, table sizes and the pixel pattern.
struct GiflibCase {
  const char* name;
  int screenWidth, screenHeight;
  int left, top, width, height;
  bool interlaced, version89a, extensions;
  int globalColours, localColours;  // 0: no such table
  Pattern pattern;
};

// count × 3 random bytes over the full 8-bit range, the same for the same seed.
std::vector<std::uint8_t> Colours(int count, unsigned seed) {
  std::vector<std::uint8_t> colours(static_cast<std::size_t>(count) * 3);
  std::mt19937 random(seed);
  for (auto& c : colours) c = static_cast<std::uint8_t>(random());
  return colours;
}

class GiflibFiles : public testing::TestWithParam<GiflibCase> {};

TEST_P(GiflibFiles, ReadAsGiflibReadsThem) {
  const GiflibCase& c = GetParam();
  // The picture uses as many colours as the table that applies, the local one when there is one.
  const int colours = c.localColours ? c.localColours : c.globalColours;
  const IndexedImage picture = MakePicture(c.pattern, c.width, c.height, 9, colours);
  test::GiflibLayout layout;
  layout.screenWidth = c.screenWidth, layout.screenHeight = c.screenHeight;
  layout.left = c.left, layout.top = c.top;
  layout.interlaced = c.interlaced, layout.version89a = c.version89a, layout.extensions = c.extensions;
  // Different seeds make the global and local tables differ, so the check below can tell which one
  // was used.
  if (c.globalColours) layout.globalColours = Colours(c.globalColours, 1);
  if (c.localColours) layout.localColours = Colours(c.localColours, 2);
  const auto file = test::WriteWithGiflib(layout, picture.View());
  ASSERT_FALSE(file.empty());
  // Bytes 3 to 5 of the signature hold the version.
  ASSERT_EQ(std::string(file.begin() + 3, file.begin() + 6), c.version89a ? "89a" : "87a");

  const test::GiflibPicture peer = test::ReadWithGiflib(file);
  ASSERT_TRUE(peer.ok);
  test::MemoryHost host;
  const DecodedPicture d = DecodeGif(file, host);
  // host.questions must be 1 for an 89a file and 0 for an 87a file.
  EXPECT_EQ(host.questions, c.version89a ? 1 : 0);
  // The decoded picture has the screen's size, not the image's.
  EXPECT_EQ(d.width, c.screenWidth);
  EXPECT_EQ(d.height, c.screenHeight);
  // Compares the whole screen, including the area outside the image.
  EXPECT_EQ(host.picture.pixels, peer.pixels);
  // Our picture also holds the picture written (giflib could agree with us wrongly).
  for (int y = 0; y < c.height; ++y)
    for (int x = 0; x < c.width; ++x) ASSERT_EQ(host.picture.At(c.left + x, c.top + y), picture.At(x, y));
  // The table that applies, in 6 bits; a local one over the global one.
  for (std::size_t i = 0; i < peer.colours.size(); ++i) EXPECT_EQ(d.palette[i], peer.colours[i] >> 2) << i;
  if (!c.globalColours) {
    // With no global table, the entries past the local table must stay 0.
    for (std::size_t i = peer.colours.size(); i < d.palette.size(); ++i) EXPECT_EQ(d.palette[i], 0);
  }
}

// Each test is named after the case's name field.
INSTANTIATE_TEST_SUITE_P(
    Cases, GiflibFiles,
    testing::Values(
        GiflibCase{"Plain87a", 320, 200, 0, 0, 320, 200, false, false, false, 256, 0, Pattern::Runs},
        GiflibCase{"Interlaced", 320, 200, 0, 0, 320, 200, true, false, false, 256, 0, Pattern::Noise},
        GiflibCase{"Interlaced89aWithExtensions", 97, 61, 0, 0, 97, 61, true, true, true, 16, 0, Pattern::Stripes},
        GiflibCase{"LocalTableNoGlobal", 50, 40, 7, 5, 37, 23, false, true, false, 0, 64, Pattern::Noise},
        GiflibCase{"LocalOverGlobal", 640, 480, 100, 90, 333, 211, true, false, false, 256, 8, Pattern::Gradient},
        GiflibCase{"OnePixel", 1, 1, 0, 0, 1, 1, false, false, false, 2, 0, Pattern::Noise},
        GiflibCase{"InterlacedThreeRows", 7, 3, 0, 0, 7, 3, true, false, false, 4, 0, Pattern::Noise},
        GiflibCase{"InterlacedFiveRows", 6, 5, 0, 0, 6, 5, true, false, false, 4, 0, Pattern::Noise},
        GiflibCase{"TallNarrow", 3, 1000, 0, 0, 3, 1000, true, false, false, 4, 0, Pattern::Runs},
        GiflibCase{"WideFlat", 1001, 3, 0, 0, 1001, 3, false, true, true, 256, 0, Pattern::Checks},
        GiflibCase{"Large", 800, 600, 0, 0, 800, 600, false, false, false, 256, 0, Pattern::Noise}),
    [](const testing::TestParamInfo<GiflibCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace korvel
