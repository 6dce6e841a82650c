/*
 * Tests the PCX writer: how one line is run-length encoded, the exact header and palette bytes,
 * encoding row by row with padding for odd widths, and that the decoder reads back what the writer
 * produced.
 */
#include "formats/pcx_writer.h"

#include <gtest/gtest.h>

#include "formats/pcx_decoder.h"
#include "formats/picture_in_memory.h"
#include "tests/formats/format_test_support.h"

namespace korvel {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Repeat(int count, std::uint8_t value) { return Bytes(count, value); }
Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

struct LineCase {
  const char* name;
  Bytes line, encoded;
};

// A count sits in the low six bits of a byte at or above 0xC0, so a run holds at most 63 (0xFF). A
// single byte of 0xC0 or more needs a count of 1 (0xC1) to be read as data. 320 equal bytes are
// five runs of 63 and one of 5 (197).
TEST(PcxWriter, EncodesRunsOfAtMost63AndLoneHighBytesAsPairs) {
  const LineCase cases[] = {
      {"320 equal bytes: five full runs and one of 5", Repeat(320, 5),
       {255, 5, 255, 5, 255, 5, 255, 5, 255, 5, 197, 5}},
      {"a lone 200 needs a count", {200}, {193, 200}},
      {"a lone 100 stands alone", {100}, {100}},
      {"a lone 0xC0 needs a count", {0xC0}, {0xC1, 0xC0}},
      {"two equal low bytes are a run", {7, 7}, {0xC2, 7}},
      {"64 equal bytes: 63 and a lone one", Repeat(64, 9), {0xFF, 9, 9}},
      {"mixed", {1, 2, 2, 2, 250, 3}, {1, 0xC3, 2, 0xC1, 250, 3}},
  };
  for (const LineCase& c : cases) {
    Bytes out;
    EncodePcxLine(c.line, out);
    EXPECT_EQ(out, c.encoded) << c.name;
  }
}

TEST(PcxWriter, HeaderAndPaletteAreAsTheProgramWritesThem) {
  const IndexedImage image = test::PatternPicture(320, 200);
  Palette palette = test::SpreadPalette();
  palette[0] = 63;
  palette[1] = 32;
  palette[2] = 1;
  const Bytes file = WritePictureToMemory(WritePcx, image.View(), palette);
  const Bytes header(file.begin(), file.begin() + 16);
  // Bytes 8 to 11 hold the last column and row, 319 and 199; bytes 12 to 15 hold the size, 320 and
  // 200.
  EXPECT_EQ(header, (Bytes{10, 5, 1, 8, 0, 0, 0, 0, 0x3F, 0x01, 0xC7, 0x00, 0x40, 0x01, 0xC8, 0x00}));
  EXPECT_EQ(Bytes(file.begin() + 16, file.begin() + 19), Bytes(3, 0));
  // Of the 48 bytes from offset 16, the first three are 0 and the other 45 are 255.
  EXPECT_EQ(Bytes(file.begin() + 19, file.begin() + 64), Bytes(45, 255));
  EXPECT_EQ(file[64], 0);
  EXPECT_EQ(file[65], 1);                // planes
  EXPECT_EQ(test::U16At(file, 66), 320);  // bytes per line
  EXPECT_EQ(Bytes(file.begin() + 68, file.begin() + 128), Bytes(60, 0));
  const std::size_t tail = file.size() - 769;
  EXPECT_EQ(file[tail], 12);
  // Each palette entry is written as four times its value after its top two bits are masked off:
  // 63, 32 and 1 become 252, 128 and 4.
  EXPECT_EQ(Bytes(file.begin() + tail + 1, file.begin() + tail + 4), (Bytes{252, 128, 4}));
  EXPECT_EQ(file.back(), (palette[767] & 63) * 4);
}

TEST(PcxWriter, RowsAreEncodedTopFirstWithoutCrossingRows) {
  IndexedImage image(320, 2, 5);
  image.At(319, 1) = 200;
  const Bytes file = WritePictureToMemory(WritePcx, image.View(), test::SpreadPalette());
  const Bytes rows(file.begin() + 128, file.end() - 769);
  // Row 1 holds 319 fives, so its last run is 4 (196) and the 200 follows as a counted single; no
  // run carries over from row 0.
  const Bytes want = Concat({{255, 5, 255, 5, 255, 5, 255, 5, 255, 5, 197, 5},  // first row
                             {255, 5, 255, 5, 255, 5, 255, 5, 255, 5, 196, 5, 193, 200}});
  EXPECT_EQ(rows, want);
}

// Lines hold an even number of bytes: an odd width gets a 0 after each row.
TEST(PcxWriter, OddWidthsArePaddedToEvenLines) {
  IndexedImage image(321, 1, 1);
  const Bytes file = WritePictureToMemory(WritePcx, image.View(), test::SpreadPalette());
  EXPECT_EQ(test::U16At(file, 8), 320);   // right edge
  EXPECT_EQ(test::U16At(file, 12), 321);  // resolution fields: the picture's size
  EXPECT_EQ(test::U16At(file, 66), 322);  // bytes per line
  const Bytes rows(file.begin() + 128, file.end() - 769);
  // 321 ones are five runs of 63 and one of 6 (198); the pad 0 is below 0xC0 and so is written
  // bare.
  EXPECT_EQ(rows, (Bytes{255, 1, 255, 1, 255, 1, 255, 1, 255, 1, 198, 1, 0}));
}

TEST(PcxWriter, WhatItWritesDecodesToTheSamePicture) {
  // The sizes include a single pixel, an odd width and the largest, 800 by 600. sizeDiffers stays
  // false because the writer puts the size into the resolution fields.
  for (const auto& [w, h] : {std::pair{320, 200}, {1, 1}, {321, 7}, {800, 600}, {2, 3}}) {
    const IndexedImage image = test::PatternPicture(w, h);
    const Palette palette = test::SpreadPalette();
    const Bytes file = WritePictureToMemory(WritePcx, image.View(), palette);
    PictureInMemory host;
    const DecodedPicture decoded = DecodePcx(file, host);
    EXPECT_FALSE(host.sizeDiffers);
    EXPECT_EQ(host.picture.pixels, image.pixels) << w << "x" << h;
    EXPECT_EQ(decoded.palette, palette);
  }
}

TEST(PcxWriter, RefusesPicturesWithoutPixels) {
  IndexedImage empty(0, 5);
  EXPECT_EQ(test::ErrorOf([&] { WritePictureToMemory(WritePcx, empty.View(), {}); }).code,
            ErrorCode::IllegalFunctionCall);
}

}  // namespace
}  // namespace korvel
