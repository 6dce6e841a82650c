// Files giflib writes (plain and interlaced, 87a and 89a with extensions,
// global and local colour tables, images placed on larger screens, odd
// sizes), read by our decoder and by giflib itself: same pixels, same colours.
#include <gif_lib.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/gif_decoder.h"
#include "tests/formats/gif_test_support.h"

namespace korvel {
namespace {

using test::MakePicture;
using test::Pattern;

struct GiflibCase {
  const char* name;
  int screenWidth, screenHeight;
  int left, top, width, height;
  bool interlaced, version89a, extensions;
  int globalColours, localColours;  // 0: no such table
  Pattern pattern;
};

ColorMapObject* ColourMap(int count, unsigned seed) {
  ColorMapObject* map = GifMakeMapObject(count, nullptr);
  std::mt19937 random(seed);
  for (int i = 0; i < count; ++i)
    map->Colors[i] = {static_cast<GifByteType>(random()), static_cast<GifByteType>(random()),
                      static_cast<GifByteType>(random())};
  return map;
}

// The rows in the order an interlaced file holds them, written out here
// rather than taken from the decoder.
std::vector<int> FileRowOrder(int height, bool interlaced) {
  std::vector<int> rows;
  if (!interlaced) {
    for (int y = 0; y < height; ++y) rows.push_back(y);
    return rows;
  }
  for (auto [start, step] : {std::pair{0, 8}, {4, 8}, {2, 4}, {1, 2}})
    for (int y = start; y < height; y += step) rows.push_back(y);
  return rows;
}

std::vector<std::uint8_t> WriteWithGiflib(const GiflibCase& c, const IndexedImage& picture) {
  std::vector<std::uint8_t> out;
  const OutputFunc write = [](GifFileType* gif, const GifByteType* bytes, int count) {
    auto* target = static_cast<std::vector<std::uint8_t>*>(gif->UserData);
    target->insert(target->end(), bytes, bytes + count);
    return count;
  };
  int error = 0;
  GifFileType* gif = EGifOpen(&out, write, &error);
  EXPECT_NE(gif, nullptr);
  EGifSetGifVersion(gif, c.version89a);
  ColorMapObject* global = c.globalColours ? ColourMap(c.globalColours, 1) : nullptr;
  ColorMapObject* local = c.localColours ? ColourMap(c.localColours, 2) : nullptr;
  EXPECT_EQ(EGifPutScreenDesc(gif, c.screenWidth, c.screenHeight, 8, 0, global), GIF_OK);
  if (c.extensions) {
    const GifByteType control[4] = {0x04, 10, 0, 3};
    const std::string comment = "written by giflib for the decoder test";
    const GifByteType application[11] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    const GifByteType loop[3] = {1, 0, 0};
    EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, control);
    EGifPutExtension(gif, COMMENT_EXT_FUNC_CODE, static_cast<int>(comment.size()), comment.data());
    EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE);
    EGifPutExtensionBlock(gif, 11, application);
    EGifPutExtensionBlock(gif, 3, loop);
    EGifPutExtensionTrailer(gif);
  }
  EXPECT_EQ(EGifPutImageDesc(gif, c.left, c.top, c.width, c.height, c.interlaced, local), GIF_OK);
  std::vector<GifPixelType> row(static_cast<std::size_t>(c.width));
  for (int y : FileRowOrder(c.height, c.interlaced)) {
    const auto source = picture.View().RowSpan(y);
    std::copy(source.begin(), source.end(), row.begin());
    EXPECT_EQ(EGifPutLine(gif, row.data(), c.width), GIF_OK);
  }
  EXPECT_EQ(EGifCloseFile(gif, &error), GIF_OK);
  GifFreeMapObject(global);
  GifFreeMapObject(local);
  return out;
}

class GiflibFiles : public testing::TestWithParam<GiflibCase> {};

TEST_P(GiflibFiles, ReadAsGiflibReadsThem) {
  const GiflibCase& c = GetParam();
  const int colours = c.localColours ? c.localColours : c.globalColours;
  const IndexedImage picture = MakePicture(c.pattern, c.width, c.height, 9, colours);
  const auto file = WriteWithGiflib(c, picture);
  ASSERT_EQ(std::string(file.begin() + 3, file.begin() + 6), c.version89a ? "89a" : "87a");

  const test::GiflibPicture peer = test::ReadWithGiflib(file);
  ASSERT_TRUE(peer.ok);
  test::MemoryHost host;
  const DecodedPicture d = DecodeGif(file, host);
  EXPECT_EQ(host.questions, c.version89a ? 1 : 0);
  EXPECT_EQ(d.width, c.screenWidth);
  EXPECT_EQ(d.height, c.screenHeight);
  EXPECT_EQ(host.picture.pixels, peer.pixels);
  // Our picture also holds the picture written (giflib could agree with us wrongly).
  for (int y = 0; y < c.height; ++y)
    for (int x = 0; x < c.width; ++x) ASSERT_EQ(host.picture.At(c.left + x, c.top + y), picture.At(x, y));
  // The table that applies, in 6 bits; a local one over the global one.
  for (std::size_t i = 0; i < peer.colours.size(); ++i) EXPECT_EQ(d.palette[i], peer.colours[i] >> 2) << i;
  if (!c.globalColours) {
    for (std::size_t i = peer.colours.size(); i < d.palette.size(); ++i) EXPECT_EQ(d.palette[i], 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GiflibFiles,
    testing::Values(
        GiflibCase{"Plain87a", 320, 200, 0, 0, 320, 200, false, false, false, 256, 0, Pattern::Runs},
        GiflibCase{"Interlaced", 320, 200, 0, 0, 320, 200, true, false, false, 256, 0, Pattern::Noise},
        GiflibCase{"Interlaced89aWithExtensions", 97, 61, 0, 0, 97, 61, true, true, true, 16, 0, Pattern::Stripes},
        GiflibCase{"LocalTableNoGlobal", 50, 40, 7, 5, 37, 23, false, true, false, 0, 64, Pattern::Noise},
        GiflibCase{"LocalOverGlobal", 640, 480, 100, 90, 333, 211, true, false, false, 256, 8, Pattern::Gradient},
        GiflibCase{"OnePixel", 1, 1, 0, 0, 1, 1, false, false, false, 2, 0, Pattern::Noise},
        GiflibCase{"TallNarrow", 3, 1000, 0, 0, 3, 1000, true, false, false, 4, 0, Pattern::Runs},
        GiflibCase{"WideFlat", 1001, 3, 0, 0, 1001, 3, false, true, true, 256, 0, Pattern::Checks},
        GiflibCase{"Large", 800, 600, 0, 0, 800, 600, false, false, false, 256, 0, Pattern::Noise}),
    [](const testing::TestParamInfo<GiflibCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace korvel
