#include "formats/tiff_writer.h"

#include <gtest/gtest.h>

#include "tests/formats/format_test_support.h"

namespace korvel {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(TiffWriter, HeaderAndDirectoryAreByteForByteTheProgramsOwn) {
  const IndexedImage image = test::PatternPicture(320, 200);
  const Bytes file = WritePictureToMemory(WriteTiff, image.View(), test::SpreadPalette());
  // clang-format off
  const Bytes want{
      'I', 'I', 42, 0, 8, 0, 0, 0, 11, 0,
      0xFE, 0, 4, 0, 1, 0, 0, 0, 0, 0, 0, 0,           // new subfile type
      0x00, 1, 4, 0, 1, 0, 0, 0, 0x40, 1, 0, 0,        // width 320
      0x01, 1, 4, 0, 1, 0, 0, 0, 200, 0, 0, 0,         // length 200
      0x02, 1, 3, 0, 1, 0, 0, 0, 8, 0, '0', '0',       // bits per sample
      0x03, 1, 3, 0, 1, 0, 0, 0, 1, 0, '0', '0',       // no compression
      0x06, 1, 3, 0, 1, 0, 0, 0, 3, 0, 0, 0,           // palette colour
      0x11, 1, 4, 0, 200, 0, 0, 0, 0x92, 6, 0, 0,      // strip offsets at 1682
      0x15, 1, 3, 0, 1, 0, 0, 0, 1, 0, '0', '0',       // samples per pixel
      0x16, 1, 4, 0, 1, 0, 0, 0, 1, 0, 0, 0,           // rows per strip
      0x17, 1, 4, 0, 200, 0, 0, 0, 0xB2, 9, 0, 0,      // strip byte counts at 2482
      0x40, 1, 3, 0, 0, 3, 0, 0, 146, 0, 0, 0,         // colour map at 146
      0, 0, 0, 0};
  // clang-format on
  EXPECT_EQ(Bytes(file.begin(), file.begin() + 146), want);
}

TEST(TiffWriter, A320x200FileHasItsStripsWhereTheTablesSay) {
  const IndexedImage image = test::PatternPicture(320, 200);
  const Bytes file = WritePictureToMemory(WriteTiff, image.View(), test::SpreadPalette());
  EXPECT_EQ(file.size(), 67282u);
  EXPECT_EQ(test::U32At(file, 1682), 3282u);
  EXPECT_EQ(test::U32At(file, 1686), 3602u);
  EXPECT_EQ(test::U32At(file, 1682 + 4 * 199), 3282u + 199 * 320);
  for (int y = 0; y < 200; ++y) EXPECT_EQ(test::U32At(file, 2482 + 4 * y), 320u);
  EXPECT_EQ(Bytes(file.begin() + 3282, file.end()), image.pixels);
}

TEST(TiffWriter, ColourMapHoldsEachComponentTimes1028) {
  Palette palette{};
  palette[0] = 63;               // red of entry 0
  palette[3 * 255 + 1] = 1;      // green of entry 255
  palette[3 * 7 + 2] = 32;       // blue of entry 7
  const IndexedImage image(4, 2);
  const Bytes file = WritePictureToMemory(WriteTiff, image.View(), palette);
  EXPECT_EQ(test::U16At(file, 146), 64764);
  EXPECT_EQ(test::U16At(file, 146 + 512 + 2 * 255), 1028);
  EXPECT_EQ(test::U16At(file, 146 + 1024 + 2 * 7), 32 * 1028);
  EXPECT_EQ(TiffColourValue(63), 64764);
}

// One row is one strip: its offset and byte count stand in the directory
// entries themselves, where readers look for a single value.
TEST(TiffWriter, ASingleRowHasItsStripInTheDirectory) {
  const IndexedImage image = test::PatternPicture(5, 1);
  const Bytes file = WritePictureToMemory(WriteTiff, image.View(), test::SpreadPalette());
  EXPECT_EQ(file.size(), 1690u + 5);
  EXPECT_EQ(test::U32At(file, 82 + 8), 1690u);
  EXPECT_EQ(test::U32At(file, 118 + 8), 5u);
  EXPECT_EQ(Bytes(file.begin() + 1690, file.end()), image.pixels);
}

}  // namespace
}  // namespace korvel
