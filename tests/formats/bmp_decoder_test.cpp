/*
 * Checks the BMP decoder against files that BmpFile builds byte by byte from a pattern picture:
 * headers, a 256-entry colour table and rows padded to four bytes, with the fields each test
 * changes. Each file is decoded into a PictureInMemory host, and the test compares the pixels, the
 * 6-bit palette, how often the widening question was asked, and the error raised. Refusals go
 * through ExpectRefused, which also requires that no picture was started. The cut-file test
 * requires the opposite: the picture is started and the rows read so far are kept.
 */
#include "formats/bmp_decoder.h"

#include <gtest/gtest.h>

#include "formats/picture_in_memory.h"
#include "tests/formats/format_test_support.h"

namespace korvel {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A BMP file of the picture, fields as given. Row filler bytes are 0xEE so
// that a filler byte taken for a pixel shows.
struct BmpFile {
  // The defaults give an 8 x 4 picture with a 40-byte information header, one plane, 8 bits per
  // pixel and no compression; the default file is 1078 + 8 * 4 = 1110 bytes.
  int width = 8, height = 4;
  std::uint32_t infoBytes = 40;
  std::uint16_t planes = 1, bitsPerPixel = 8;
  std::uint32_t compression = 0, coloursUsed = 0;
  std::uint32_t gap = 0;  // bytes between the colour table and the pixels
  // When set, the header's pixel offset is written as 0 while the pixels still sit right after the
  // colour table, with no gap allowed for.
  bool zeroOffset = false;
  // A top-down file stores a negative height, and its first stored row is the picture's top row.
  bool topDown = false;

  Bytes Make(const IndexedImage& image, const Bytes& table = {}) const {
    // The table follows the 14-byte file header and the information header, and the pixels follow
    // the 1024-byte table and the gap; with the defaults tableAt is 54 and pixelsAt is 1078.
    const std::uint32_t tableAt = 14 + infoBytes, pixelsAt = tableAt + 1024 + gap;
    // Rounds the row length up to a multiple of four: a width of 321 gives 324, so three filler
    // bytes.
    const int rowBytes = (width + 3) & ~3;
    Bytes f(pixelsAt + static_cast<std::size_t>(rowBytes) * height, 0);
    f[0] = 'B';
    f[1] = 'M';
    test::PutU32(f, 2, static_cast<std::uint32_t>(f.size()));
    test::PutU32(f, 10, zeroOffset ? 0 : pixelsAt);
    test::PutU32(f, 14, infoBytes);
    test::PutU32(f, 18, static_cast<std::uint32_t>(width));
    test::PutU32(f, 22, static_cast<std::uint32_t>(topDown ? -height : height));
    test::PutU16(f, 26, planes);
    test::PutU16(f, 28, bitsPerPixel);
    test::PutU32(f, 30, compression);
    test::PutU32(f, 46, coloursUsed);
    // Entries that the given table does not cover get 0 in their first byte (blue) and 0x40 in the
    // other three.
    for (int i = 0; i < 1024; ++i) f[tableAt + i] = i < static_cast<int>(table.size()) ? table[i] : i % 4 ? 0x40 : 0;
    for (int i = 0; i < height; ++i) {
      // Stored row i is picture row height - 1 - i in a bottom-up file, so the bottom picture row
      // is written first.
      const int y = topDown ? i : height - 1 - i;
      std::uint8_t* row = &f[pixelsAt + static_cast<std::size_t>(i) * rowBytes];
      std::fill_n(row, rowBytes, 0xEE);
      std::copy_n(&image.pixels[static_cast<std::size_t>(y) * image.width], image.width, row);
    }
    return f;
  }
  Bytes Make() const { return Make(test::PatternPicture(width, height)); }
};

TEST(BmpDecoder, ReadsRowsBottomUpAndDropsTheFiller) {
  BmpFile bmp;
  // 321 is not a multiple of four, so every stored row carries three filler bytes that must not
  // reach the picture.
  bmp.width = 321;
  bmp.height = 5;
  const IndexedImage image = test::PatternPicture(321, 5);
  PictureInMemory host;
  const DecodedPicture decoded = DecodeBmp(bmp.Make(image), host);
  EXPECT_EQ(decoded.width, 321);
  EXPECT_EQ(decoded.height, 5);
  EXPECT_EQ(host.picture.pixels, image.pixels);
}

TEST(BmpDecoder, ReadsTopDownRows) {
  BmpFile bmp;
  bmp.topDown = true;
  const IndexedImage image = test::PatternPicture(bmp.width, bmp.height);
  PictureInMemory host;
  DecodeBmp(bmp.Make(image), host);
  EXPECT_EQ(host.picture.pixels, image.pixels);
}

TEST(BmpDecoder, PixelsStartAtTheOffsetTheHeaderGives) {
  const IndexedImage image = test::PatternPicture(8, 4);
  // The table has to be found right after the information header, whatever its size, and the
  // pixels by the header offset, which skips the 37-byte gap.
  for (const std::uint32_t infoBytes : {40u, 108u, 124u}) {
    BmpFile bmp;
    bmp.gap = 37;
    bmp.infoBytes = infoBytes;
    Bytes table(1024, 0);
    table[4 * 3 + 2] = 252;  // red of entry 3
    PictureInMemory host;
    const DecodedPicture decoded = DecodeBmp(bmp.Make(image, table), host);
    EXPECT_EQ(host.picture.pixels, image.pixels) << infoBytes;
    // Entry 3's red is byte 9 of the three-bytes-per-entry palette: 252 * 63 / 255 = 62.26 rounds
    // to 62.
    EXPECT_EQ(decoded.palette[9], 62) << infoBytes;
  }
  BmpFile noOffset;  // an offset of 0: the pixels follow the colour table
  noOffset.zeroOffset = true;
  PictureInMemory host;
  DecodeBmp(noOffset.Make(image), host);
  EXPECT_EQ(host.picture.pixels, image.pixels);
}

TEST(BmpDecoder, ColourTableComponentsBecomeSixBitsToTheNearest) {
  Bytes table(1024, 0);
  table[4 * 7] = 255;      // blue
  table[4 * 7 + 1] = 0;    // green
  table[4 * 7 + 2] = 128;  // red
  table[4 * 8 + 2] = 2;    // 0.49 -> 0
  table[4 * 8 + 1] = 3;    // 0.74 -> 1
  table[4 * 8] = 250;      // 61.76 -> 62
  BmpFile bmp;
  PictureInMemory host;
  const DecodedPicture decoded = DecodeBmp(bmp.Make(test::PatternPicture(8, 4), table), host);
  // Entry 7 is palette bytes 21..23 in red, green, blue order: red 128 * 63 / 255 = 31.6 rounds to
  // 32, and blue 255 becomes 63.
  EXPECT_EQ((Rgb{decoded.palette[21], decoded.palette[22], decoded.palette[23]}), (Rgb{32, 0, 63}));
  EXPECT_EQ((Rgb{decoded.palette[24], decoded.palette[25], decoded.palette[26]}), (Rgb{0, 1, 62}));
}

// One shape: the file's size, whether the host should be asked, the host's answer, and the width
// expected after decoding.
struct ShapeCase {
  int width, height;
  bool asked;
  bool answer;
  int decodedWidth;
};

TEST(BmpDecoder, UnusualShapesAskWhetherToWidenToFourThirds) {
  // Widening 500 x 500 gives 500 * 4 / 3 = 666.7, rounded to 667, and 100 x 600 gives 800; 321 x
  // 200 keeps 321 because 267 would be narrower, and answering no keeps 500.
  const ShapeCase cases[] = {
      {640, 480, false, true, 640}, {320, 200, false, true, 320}, {640, 350, false, true, 640},
      {800, 600, false, true, 800}, {500, 500, true, true, 667},  {500, 500, true, false, 500},
      {450, 250, true, true, 450},  // 1.8 exactly lies outside 1.80-1.83: asked, already wider than 4:3
      {321, 200, true, true, 321},  {100, 600, true, true, 800},   {321, 240, false, true, 321},
  };
  for (const ShapeCase& c : cases) {
    BmpFile bmp;
    bmp.width = c.width;
    bmp.height = c.height;
    const IndexedImage image = test::PatternPicture(c.width, c.height);
    PictureInMemory host;
    host.padToFourThirds = c.answer;
    const DecodedPicture decoded = DecodeBmp(bmp.Make(image), host);
    EXPECT_EQ(host.questionsAsked, c.asked ? 1 : 0) << c.width << "x" << c.height;
    EXPECT_EQ(decoded.width, c.decodedWidth) << c.width << "x" << c.height;
    EXPECT_EQ(host.picture.width, c.decodedWidth);
    // Columns added by widening must read 0; only every seventh row and every third column are
    // sampled.
    for (int y = 0; y < c.height; y += 7)
      for (int x = 0; x < decoded.width; x += 3)
        ASSERT_EQ(host.picture.At(x, y), x < c.width ? image.At(x, y) : 0) << x << "," << y;
  }
  // 900 x 500 has the same shape as 450 x 250 but is wider than any
  // virtual screen.
  EXPECT_FALSE(IsUsualScreenShape(900, 500));
  // 500 * 4 / 3 rounds to 667, which is narrower than 900, so the width stays 900.
  EXPECT_EQ(WidthAtFourThirds(900, 500), 900);
  EXPECT_EQ(WidthAtFourThirds(500, 500), 667);
}

struct RefusalCase {
  const char* name;
  BmpFile bmp;
  const char* message;
};

// Builds a default file and applies one change; a lambda without captures converts to this
// function pointer, so each case fits in a single initializer.
BmpFile With(void (*change)(BmpFile&)) {
  BmpFile f;
  change(f);
  return f;
}

TEST(BmpDecoder, RefusesWhatItCannotTakeBeforeAnnouncingAPicture) {
  // 900 x 500 fits 600 rows but not 800 columns, and the 601-row case is top-down, so its height
  // is stored negative and the size check must use its magnitude.
  const RefusalCase cases[] = {
      {"two planes", With([](BmpFile& f) { f.planes = 2; }), "256-color BMP req'd."},
      {"24 bits", With([](BmpFile& f) { f.bitsPerPixel = 24; }), "256-color BMP req'd."},
      {"run-length", With([](BmpFile& f) { f.compression = 1; }), "Compressed BMPs will be supported soon."},
      {"16 colours used", With([](BmpFile& f) { f.coloursUsed = 16; }), "256-color BMP req'd."},
      {"801 wide", With([](BmpFile& f) { f.width = 801; }), "Image larger than 800 x 600 !"},
      {"900 x 500", With([](BmpFile& f) { f.width = 900, f.height = 500; }), "Image larger than 800 x 600 !"},
      {"601 high top-down", With([](BmpFile& f) { f.height = 601, f.topDown = true; }),
       "Image larger than 800 x 600 !"},
  };
  // ExpectRefused requires the refusal error code, this exact message and a host that was never
  // started.
  for (const RefusalCase& c : cases) test::ExpectRefused(DecodeBmp, c.bmp.Make(), c.message, c.name);
}

TEST(BmpDecoder, RefusesDamagedHeadersBeforeAnnouncingAPicture) {
  // The default 8 x 4 file of 1110 bytes, with the colour table at bytes 54..1077 and the pixels
  // from 1078.
  const Bytes good = BmpFile{}.Make();
  // Each case overwrites four bytes at its offset: a width of 0xFFFFFFF0 reads as -16, a height of
  // 0x80000000 is the lowest 32-bit value and has no positive counterpart, offset 1000 lies inside
  // the table, and offset 5000 lies past the 1110-byte end.
  const struct {
    const char* name;
    std::size_t at;
    std::uint32_t value;
    const char* message;
  } cases[] = {
      {"signature", 0, 0x4D43, "Bad BMP signature."},
      {"short information header", 14, 12, "Bad BMP header."},
      {"width 0", 18, 0, "Bad BMP header."},
      {"negative width", 18, 0xFFFFFFF0, "Bad BMP header."},
      {"height 0", 22, 0, "Bad BMP header."},
      {"lowest height", 22, 0x80000000, "Bad BMP header."},
      {"pixels inside the colour table", 10, 1000, "Bad BMP header."},
      {"pixels past the end", 10, 5000, "BMP file cut short."},
      {"colour table past the end", 14, 0x7FFFFFFF, "BMP file cut short."},
  };
  for (const auto& c : cases) {
    Bytes file = good;
    test::PutU32(file, c.at, c.value);
    test::ExpectRefused(DecodeBmp, file, c.message, c.name);
  }
  // With fewer than two bytes even the signature cannot be read, and that is the error given.
  for (const std::size_t size : {0, 1})
    test::ExpectRefused(DecodeBmp, std::span(good).first(size), "Bad BMP signature.", "cut to " + std::to_string(size));
  // 2 bytes hold only the signature, 53 end one byte short of both headers, 54 end where the table
  // starts, and 1077 end one byte before the table ends.
  for (const std::size_t size : {2, 53, 54, 1077})
    test::ExpectRefused(DecodeBmp, std::span(good).first(size), "BMP file cut short.", "cut to " + std::to_string(size));
}

// A file cut inside its pixels keeps the rows read so far, the cut row up
// to where it ends, and then says it was cut short.
TEST(BmpDecoder, ACutFileKeepsTheRowsReadSoFar) {
  BmpFile bmp;
  // The file is 1078 + 6 * 12 = 1150 bytes.
  bmp.width = 10;  // rows of 12 bytes
  bmp.height = 6;
  const IndexedImage image = test::PatternPicture(10, 6);
  const Bytes file = bmp.Make(image);
  const std::size_t cut = 1078 + 2 * 12 + 4;  // two rows and four pixels of the third
  PictureInMemory host;
  const auto error = test::ErrorOf([&] { DecodeBmp(std::span(file).first(cut), host); });
  // A cut inside the pixels raises the same error code as a refusal, but only after the picture
  // has been started.
  EXPECT_EQ(error.code, 253);
  EXPECT_EQ(error.message, "BMP file cut short.");
  ASSERT_TRUE(host.started);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 10; ++x) {
      // Stored rows 0 and 1 are picture rows 5 and 4; stored row 2 is picture row 3, of which four
      // pixels arrived.
      const bool read = y >= 4 || (y == 3 && x < 4);  // bottom rows come first
      EXPECT_EQ(host.picture.At(x, y), read ? image.At(x, y) : 0) << x << "," << y;
    }
  // The last row needs its pixels, not its filler.
  PictureInMemory whole;
  // Dropping the last two bytes removes only the filler of the last stored row, picture row 0,
  // whose 10 pixels are all still present.
  EXPECT_NO_THROW(DecodeBmp(std::span(file).first(file.size() - 2), whole));
  EXPECT_EQ(whole.picture.pixels, image.pixels);
}

}  // namespace
}  // namespace korvel
