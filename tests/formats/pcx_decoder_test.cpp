/*
 * Tests the PCX decoder on files built field by field. PcxFile writes a 128-byte header, the
 * encoded data as given and an optional marked palette. Each test checks the picture the host
 * receives, the palette returned or the error raised. The cases cover warnings that do not stop
 * decoding, run-length edge cases, refusals of unsupported headers and files cut short.
 */
#include "formats/pcx_decoder.h"

#include <gtest/gtest.h>

#include "formats/picture_in_memory.h"
#include "formats/pcx_writer.h"
#include "tests/formats/format_test_support.h"

namespace korvel {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A PCX file with the header fields given, the encoded data as given and,
// unless told otherwise, the palette at the end.
struct PcxFile {
  int width = 4, height = 2;
  // A negative value makes Make write the width or height here, so by default the resolution
  // fields match the size and the line length equals the width.
  int xResolution = -1, yResolution = -1;  // -1: the picture's size
  int lineBytes = -1;                      // -1: the width
  std::uint8_t version = 5, encoding = 1, bitsPerPixel = 8, planes = 1;
  bool palette = true;
  std::uint8_t marker = 12;

  Bytes Make(const Bytes& data, const Bytes& colours = {}) const {
    Bytes f(128, 0);
    f[0] = 10;
    f[1] = version;
    f[2] = encoding;
    f[3] = bitsPerPixel;
    // The header holds the last column and row rather than the size, so a width of 4 is stored as
    // 3; a width of 0 becomes 0xFFFF through the cast.
    test::PutU16(f, 8, static_cast<std::uint16_t>(width - 1));
    test::PutU16(f, 10, static_cast<std::uint16_t>(height - 1));
    test::PutU16(f, 12, static_cast<std::uint16_t>(xResolution < 0 ? width : xResolution));
    test::PutU16(f, 14, static_cast<std::uint16_t>(yResolution < 0 ? height : yResolution));
    f[65] = planes;
    test::PutU16(f, 66, static_cast<std::uint16_t>(lineBytes < 0 ? width : lineBytes));
    f.insert(f.end(), data.begin(), data.end());
    if (palette) {
      f.push_back(marker);
      // Colours shorter than 768 bytes are padded with zeros, so the block after the marker is
      // always 768 bytes.
      for (int i = 0; i < 768; ++i) f.push_back(i < static_cast<int>(colours.size()) ? colours[i] : 0);
    }
    return f;
  }
};

// Raw (unencoded) lines: every byte below 0xC0 stands for itself.
Bytes Lines(int count, const Bytes& line) {
  Bytes all;
  for (int i = 0; i < count; ++i) all.insert(all.end(), line.begin(), line.end());
  return all;
}

TEST(PcxDecoder, ResolutionFieldsThatDifferFromTheSizeOnlyWarn) {
  const IndexedImage image = test::PatternPicture(320, 200);
  Bytes data;
  for (int y = 0; y < 200; ++y) EncodePcxLine(std::span(&image.pixels[y * 320], 320), data);
  // Only resolutions equal to the size leave sizeDiffers unset; in every case the decoded size and
  // pixels still match the encoded picture.
  for (const auto& [xr, yr, warned] : {std::tuple{320, 200, false}, {75, 75, true}, {320, 199, true}}) {
    PcxFile pcx;
    pcx.width = 320;
    pcx.height = 200;
    pcx.xResolution = xr;
    pcx.yResolution = yr;
    PictureInMemory host;
    const DecodedPicture decoded = DecodePcx(pcx.Make(data), host);
    EXPECT_EQ(host.sizeDiffers, warned) << xr << " " << yr;
    EXPECT_EQ(decoded.width, 320);
    EXPECT_EQ(decoded.height, 200);
    EXPECT_EQ(host.picture.pixels, image.pixels);
  }
}

TEST(PcxDecoder, OneBitInEightPlanesIsTakenAsEightBits) {
  PcxFile pcx;
  pcx.bitsPerPixel = 1;
  pcx.planes = 8;
  PictureInMemory host;
  DecodePcx(pcx.Make(Lines(2, {1, 2, 3, 4})), host);
  EXPECT_EQ(host.picture.pixels, (Bytes{1, 2, 3, 4, 1, 2, 3, 4}));
}

TEST(PcxDecoder, BytesOfALineBeyondTheWidthAreDropped) {
  PcxFile pcx;
  pcx.width = 321;
  pcx.height = 2;
  pcx.lineBytes = 322;
  // 0xFF is a run of 63 (0xFF minus 0xC0), so five runs give 315 pixels and a run of 6 reaches
  // 321; the 322nd byte, 9, must be skipped for row 1 to start with 1.
  const Bytes line = {0xFF, 1, 0xFF, 2, 0xFF, 3, 0xFF, 4, 0xFF, 5, 0xC6, 6, 9};  // 321 pixels and a pad 9
  PictureInMemory host;
  DecodePcx(pcx.Make(Lines(2, line)), host);
  EXPECT_EQ(host.picture.At(320, 0), 6);
  EXPECT_EQ(host.picture.At(0, 1), 1);
  EXPECT_EQ(host.picture.At(320, 1), 6);
}

TEST(PcxDecoder, RunCountZeroStores256Bytes) {
  PcxFile pcx;
  pcx.width = 256;
  pcx.height = 2;
  PictureInMemory host;
  // A count of 0 (0xC0) means 256 copies: the first pair fills row 0 with 7, and the second fills
  // row 1 with 0xC0.
  DecodePcx(pcx.Make({0xC0, 7, 0xC0, 0xC0}), host);
  Bytes want(256, 7);
  want.resize(512, 0xC0);
  EXPECT_EQ(host.picture.pixels, want);
}

// A run that goes past the end of a line loses its surplus: the next line
// starts with the next byte.
TEST(PcxDecoder, ARunCrossingTheLineEndLosesItsSurplus) {
  PcxFile pcx;
  PictureInMemory host;
  // Row 0 takes the 1 and three of the five 2s; the two left over are dropped, so row 1 is 3, 4,
  // 5, 6.
  DecodePcx(pcx.Make({1, 0xC5, 2, 3, 4, 5, 6}), host);
  EXPECT_EQ(host.picture.pixels, (Bytes{1, 2, 2, 2, 3, 4, 5, 6}));
}

TEST(PcxDecoder, PaletteBytesAreDividedByFour) {
  PcxFile pcx;
  Bytes colours(768, 0);
  colours[0] = 255;
  colours[1] = 128;
  colours[2] = 3;
  colours[767] = 252;
  PictureInMemory host;
  const DecodedPicture decoded = DecodePcx(pcx.Make(Lines(2, {1, 2, 3, 4}), colours), host);
  // Division truncates: 255 gives 63, 128 gives 32, 3 gives 0 and 252 gives 63.
  EXPECT_EQ(decoded.palette[0], 63);
  EXPECT_EQ(decoded.palette[1], 32);
  EXPECT_EQ(decoded.palette[2], 0);
  EXPECT_EQ(decoded.palette[767], 63);
}

struct RefusalCase {
  const char* name;
  PcxFile pcx;
  const char* message;
};

// Builds a default file and applies one change, so each case differs from a file the other tests
// decode in just the fields it sets.
PcxFile With(void (*change)(PcxFile&)) {
  PcxFile f;
  change(f);
  return f;
}

TEST(PcxDecoder, RefusesWhatItCannotTakeBeforeAnnouncingAPicture) {
  const RefusalCase cases[] = {
      {"16 colours", With([](PcxFile& f) { f.bitsPerPixel = 4; }), "256-color PCX req'd."},
      {"24-bit", With([](PcxFile& f) { f.planes = 3; }), "256-color PCX req'd."},
      {"not run-length", With([](PcxFile& f) { f.encoding = 0; }), "PCX RLE req'd."},
      {"version 3", With([](PcxFile& f) { f.version = 3; }), "PCX v3.0+ req'd."},
      {"801 wide", With([](PcxFile& f) { f.width = 801, f.lineBytes = 802; }), "Image larger than 800 x 600 !"},
      {"601 high", With([](PcxFile& f) { f.height = 601; }), "Image larger than 800 x 600 !"},
      {"width 0", With([](PcxFile& f) { f.width = 0; }), "Bad PCX header."},
      {"lines shorter than the width", With([](PcxFile& f) { f.lineBytes = 3; }), "Bad PCX header."},
  };
  for (const RefusalCase& c : cases)
    test::ExpectRefused(DecodePcx, c.pcx.Make(Lines(2, {1, 2, 3, 4})), c.message, c.name);
  // 127 bytes are one short of the 128-byte header.
  test::ExpectRefused(DecodePcx, Bytes(127, 0), "PCX file cut short.", "no whole header");
}

TEST(PcxDecoder, APaletteWithoutItsMarkerIsAnErrorAfterTheRows) {
  PcxFile pcx;
  // 10 stands where the marker 12 belongs; the rows are still decoded before error code 253 is
  // raised.
  pcx.marker = 10;
  PictureInMemory host;
  const auto error = test::ErrorOf([&] { DecodePcx(pcx.Make(Lines(2, {1, 2, 3, 4})), host); });
  EXPECT_EQ(error.code, 253);
  EXPECT_EQ(error.message, "Palette error.");
  EXPECT_EQ(host.picture.pixels, (Bytes{1, 2, 3, 4, 1, 2, 3, 4}));
}

// Data that ends early keeps the rows decoded so far and the cut row up to
// where it ends; the rest of the picture stays colour 0.
TEST(PcxDecoder, ACutFileKeepsTheRowsDecodedSoFar) {
  PcxFile pcx;
  pcx.height = 3;
  pcx.palette = false;
  // Width 4 and height 3 make 12 pixels. Six bytes fill row 0 and half of row 1. In the second
  // case 0xC2 has no byte to repeat, so only the 7 is kept. No data at all leaves every pixel 0.
  const struct {
    Bytes data, want;
  } cases[] = {{{1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6, 0, 0, 0, 0, 0, 0}},
               {{1, 2, 3, 4, 5, 6, 7, 0xC2}, {1, 2, 3, 4, 5, 6, 7, 0, 0, 0, 0, 0}},
               {{}, Bytes(12, 0)}};
  for (const auto& c : cases) {
    PictureInMemory host;
    const Bytes file = pcx.Make(c.data);
    const auto error = test::ErrorOf([&] { DecodePcx(file, host); });
    EXPECT_EQ(error.code, 253);
    EXPECT_EQ(error.message, "PCX file cut short.");
    EXPECT_EQ(host.picture.pixels, c.want);
  }
}

}  // namespace
}  // namespace korvel
