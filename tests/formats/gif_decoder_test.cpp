#include "formats/gif_decoder.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>

#include "formats/gif_lzw_decoder.h"
#include "formats/suite_error.h"
#include "tests/formats/gif_test_support.h"

namespace korvel {
namespace {

using test::BuildGif;
using test::CodeWriter;
using test::GifParts;
using test::InSubBlocks;
using test::LzwData;
using test::MakePicture;
using test::MemoryHost;
using test::Pattern;

// A GIF of one image covering its screen, with a global table of `colours` entries.
GifParts Plain(const IndexedImage& picture, int colours = 256) {
  GifParts g;
  g.screenWidth = g.width = picture.width;
  g.screenHeight = g.height = picture.height;
  for (int i = 0; i < colours * 3; ++i) g.globalTable.push_back(static_cast<std::uint8_t>(i * 7));
  g.minCodeSize = colours <= 16 ? 4 : 8;
  g.data = LzwData(picture.pixels, g.minCodeSize);
  return g;
}

// Rows of `picture` in interlaced order, as an interlaced file holds them.
std::vector<std::uint8_t> Interlaced(const IndexedImage& picture) {
  std::vector<std::uint8_t> out;
  GifRowOrder order(picture.height, true);
  for (int y; (y = order.Next()) >= 0;) {
    const auto row = picture.View().RowSpan(y);
    out.insert(out.end(), row.begin(), row.end());
  }
  return out;
}

// Image data of codes written by hand (minimum code size 2 unless given).
std::vector<std::uint8_t> Codes(std::initializer_list<std::pair<std::uint32_t, int>> codes) {
  CodeWriter w;
  for (auto [code, width] : codes) w.Put(code, width);
  return InSubBlocks(w.Bytes());
}

int ErrorOf(const std::vector<std::uint8_t>& file, MemoryHost& host, std::string* text = nullptr) {
  try {
    DecodeGif(file, host);
  } catch (const SuiteError& e) {
    if (text) *text = e.what();
    return e.code();
  }
  return 0;
}

TEST(GifDecoder, ReadsSizePaletteAndPixels) {
  const IndexedImage picture = MakePicture(Pattern::Runs, 320, 200, 4);
  MemoryHost host;
  const DecodedPicture d = DecodeGif(BuildGif(Plain(picture)), host);
  EXPECT_EQ(d.width, 320);
  EXPECT_EQ(d.height, 200);
  EXPECT_EQ(host.picture.pixels, picture.pixels);
  // Components divided by 4: 255 -> 63, 4 -> 1, 3 -> 0.
  for (int i = 0; i < 768; ++i) EXPECT_EQ(d.palette[static_cast<std::size_t>(i)], (i * 7 & 0xFF) / 4);
  EXPECT_EQ(host.questions, 0);
}

TEST(GifDecoder, InterlacedRowsComeInPassOrder) {
  const IndexedImage picture = MakePicture(Pattern::Noise, 5, 8, 1);
  GifParts g = Plain(picture);
  g.interlaced = true;
  g.data = LzwData(Interlaced(picture), 8);
  MemoryHost host;
  DecodeGif(BuildGif(g), host);
  EXPECT_EQ(host.rowOrder, (std::vector<int>{0, 4, 2, 6, 1, 3, 5, 7}));
  EXPECT_EQ(host.picture.pixels, picture.pixels);
}

TEST(GifRowOrder, PassesThatStartBelowTheImageAreLeftOut) {
  const auto rows = [](int height, bool interlaced) {
    GifRowOrder order(height, interlaced);
    std::vector<int> out;
    for (int y; (y = order.Next()) >= 0;) out.push_back(y);
    return out;
  };
  using V = std::vector<int>;
  EXPECT_EQ(rows(1, true), V{0});
  EXPECT_EQ(rows(2, true), (V{0, 1}));
  EXPECT_EQ(rows(3, true), (V{0, 2, 1}));
  EXPECT_EQ(rows(5, true), (V{0, 4, 2, 1, 3}));
  EXPECT_EQ(rows(17, true), (V{0, 8, 16, 4, 12, 2, 6, 10, 14, 1, 3, 5, 7, 9, 11, 13, 15}));
  EXPECT_EQ(rows(3, false), (V{0, 1, 2}));
  EXPECT_EQ(rows(0, true), V{});
}

// Hand-made code streams with minimum code size 2: clear 4, end 5, first entry 6.
struct CodeCase {
  const char* name;
  std::vector<std::uint8_t> data;
  int width;
  std::vector<std::uint8_t> pixels;  // what the picture holds afterwards
};

class GifCodeStreams : public testing::TestWithParam<CodeCase> {};

TEST_P(GifCodeStreams, Decode) {
  const CodeCase& c = GetParam();
  GifParts g;
  g.screenWidth = g.width = c.width;
  g.screenHeight = g.height = 1;
  g.globalTable.assign(12, 9);
  g.minCodeSize = 2;
  g.data = c.data;
  MemoryHost host;
  DecodeGif(BuildGif(g), host);
  EXPECT_EQ(host.picture.pixels, c.pixels);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GifCodeStreams,
    testing::Values(
        // KwKwK: the code about to be defined is the last string and its own first byte.
        CodeCase{"KwKwK", Codes({{4, 3}, {1, 3}, {6, 3}, {5, 3}}), 3, {1, 1, 1}},
        CodeCase{"KwKwKLonger", Codes({{4, 3}, {2, 3}, {3, 3}, {6, 3}, {8, 4}, {5, 4}}), 7, {2, 3, 2, 3, 2, 3, 2}},
        // A code above the next free one counts as the next free one.
        CodeCase{"CodeAboveNext", Codes({{4, 3}, {1, 3}, {7, 3}, {6, 3}, {5, 4}}), 5, {1, 1, 1, 1, 1}},
        // Several clear codes in a row, and data without a first clear code.
        CodeCase{"ClearsInARow", Codes({{4, 3}, {4, 3}, {4, 3}, {2, 3}, {3, 3}, {5, 3}}), 2, {2, 3}},
        CodeCase{"NoFirstClear", Codes({{3, 3}, {0, 3}, {6, 3}, {5, 4}}), 4, {3, 0, 3, 0}},
        // An end code stops the decoding even with data after it; a zero-length
        // sub-block too. The row it stops in is written with what it has.
        CodeCase{"EndCodeStops", Codes({{4, 3}, {1, 3}, {5, 3}, {2, 3}, {2, 3}}), 3, {1, 0, 0}},
        CodeCase{"ZeroLengthSubBlockStops", {0, 7, 0}, 2, {0, 0}},
        // A first code that is no pixel ends the data as damaged.
        CodeCase{"FirstCodeNoPixel", Codes({{4, 3}, {6, 3}, {1, 3}, {5, 3}}), 2, {0, 0}},
        // More pixels than the image holds: the rest is ignored.
        CodeCase{"PixelsBeyondTheLastRow", Codes({{4, 3}, {1, 3}, {2, 3}, {3, 3}, {5, 4}}), 2, {1, 2}}),
    [](const testing::TestParamInfo<CodeCase>& info) { return std::string(info.param.name); });

// Code size 8 without any clear code after the first: the width grows at
// 512, 1024 and 2048 and stays 12 once the table is full; no entry is
// added after 4096 and the table goes on serving.
TEST(GifDecoder, CodesGrowToTwelveBitsAndStayThereWithoutAClear) {
  std::mt19937 random(4);
  std::vector<std::uint8_t> pixels;
  CodeWriter w;
  // Writes single bytes as codes while the decoder's table grows, then
  // reuses codes of the full table.
  int width = 9;
  std::uint32_t next = 258;
  w.Put(256, width);
  std::vector<int> widthAtCode;
  bool first = true;
  for (int i = 0; i < 5000; ++i) {
    const std::uint32_t byte = random() % 256;
    w.Put(byte, width);
    widthAtCode.push_back(width);
    pixels.push_back(static_cast<std::uint8_t>(byte));
    if (first) {
      first = false;
      continue;
    }
    if (next < 4096 && ++next == (1u << width) && width < 12) ++width;
  }
  // Entry 4095 is the last one made: the string of the 3838th and 3839th codes.
  w.Put(4095, 12);
  pixels.push_back(pixels[3837]);
  pixels.push_back(pixels[3838]);
  w.Put(257, 12);
  // The width grows after the code that brings the next free code to 512, 1024, 2048.
  EXPECT_EQ(widthAtCode[254], 9);
  EXPECT_EQ(widthAtCode[255], 10);
  EXPECT_EQ(widthAtCode[766], 10);
  EXPECT_EQ(widthAtCode[767], 11);
  EXPECT_EQ(widthAtCode[1790], 11);
  EXPECT_EQ(widthAtCode[1791], 12);
  EXPECT_EQ(widthAtCode[4999], 12);

  GifParts g;
  g.screenWidth = g.width = static_cast<int>(pixels.size());
  g.screenHeight = g.height = 1;
  g.data = InSubBlocks(w.Bytes());
  MemoryHost host;
  DecodeGif(BuildGif(g), host);
  EXPECT_EQ(host.picture.pixels, pixels);
  // giflib reads the same.
  const test::GiflibPicture peer = test::ReadWithGiflib(BuildGif(g));
  ASSERT_TRUE(peer.ok);
  EXPECT_EQ(peer.pixels, pixels);
}

TEST(GifDecoder, Version89aAsksAndSkipsExtensions) {
  const IndexedImage picture = MakePicture(Pattern::Gradient, 40, 30, 2);
  GifParts g = Plain(picture);
  g.version = "89a";
  // Graphic control, comment and application extensions before the image.
  g.beforeImage = {0x21, 0xF9, 4, 1, 10, 0, 3, 0,        0x21, 0xFE, 5, 'h', 'e', 'l', 'l', 'o', 0,
                   0x21, 0xFF, 11, 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0', 3, 1, 0, 0, 0};
  MemoryHost host;
  DecodeGif(BuildGif(g), host);
  EXPECT_EQ(host.questions, 1);
  EXPECT_EQ(host.picture.pixels, picture.pixels);

  MemoryHost no;
  no.answer89a = false;
  std::string text;
  EXPECT_EQ(ErrorOf(BuildGif(g), no, &text), 253);
  EXPECT_EQ(text, "Aborted by user.");
  EXPECT_FALSE(no.started);
}

TEST(GifDecoder, WithoutGlobalTableOnlyTheLocalTableColours) {
  const IndexedImage picture = MakePicture(Pattern::Stripes, 20, 10, 2, 16);
  GifParts g = Plain(picture, 16);
  g.globalTable.clear();
  MemoryHost host;
  DecodedPicture d = DecodeGif(BuildGif(g), host);
  EXPECT_EQ(d.palette, Palette{});
  EXPECT_EQ(host.picture.pixels, picture.pixels);

  g.localTable.assign(4 * 3, 200);  // four entries of 200 -> 50
  d = DecodeGif(BuildGif(g), host);
  for (int i = 0; i < 768; ++i) EXPECT_EQ(d.palette[static_cast<std::size_t>(i)], i < 12 ? 50 : 0) << i;
  EXPECT_EQ(host.picture.pixels, picture.pixels);
}

TEST(GifDecoder, LocalTableReplacesTheFirstGlobalEntries) {
  const IndexedImage picture = MakePicture(Pattern::Noise, 33, 17, 3);
  GifParts g = Plain(picture);
  g.localTable.assign(8 * 3, 255);
  MemoryHost host;
  const DecodedPicture d = DecodeGif(BuildGif(g), host);
  EXPECT_EQ(host.picture.pixels, picture.pixels);
  for (int i = 0; i < 768; ++i) EXPECT_EQ(d.palette[static_cast<std::size_t>(i)], i < 24 ? 63 : (i * 7 & 0xFF) / 4);
}

// A file cut inside the image data keeps the rows decoded so far; the row
// the data ends in is written whole, its tail from the row written before.
TEST(GifDecoder, TruncatedDataKeepsTheRowsDecoded) {
  const IndexedImage picture = MakePicture(Pattern::Noise, 100, 50, 8);
  std::vector<std::uint8_t> file = BuildGif(Plain(picture));
  file.resize(file.size() / 2);
  MemoryHost host;
  DecodeGif(file, host);
  int rows = 0;
  while (rows < 50 && std::ranges::equal(picture.View().RowSpan(rows), host.picture.View().RowSpan(rows))) ++rows;
  ASSERT_GT(rows, 10);
  ASSERT_LT(rows, 49);
  // Row `rows` starts with its own pixels and ends with those of row `rows - 1`.
  int own = 0;
  while (own < 100 && host.picture.At(own, rows) == picture.At(own, rows)) ++own;
  EXPECT_GT(own, 0);
  for (int x = own + 1; x < 100; ++x) EXPECT_EQ(host.picture.At(x, rows), picture.At(x, rows - 1)) << x;
  for (int y = rows + 1; y < 50; ++y)
    for (int x = 0; x < 100; ++x) ASSERT_EQ(host.picture.At(x, y), 0);
}

// Any cut of a file: no crash, rows only inside the picture (the host checks).
TEST(GifDecoder, EveryCutOfAFileIsSafe) {
  const IndexedImage picture = MakePicture(Pattern::Runs, 21, 13, 5);
  GifParts g = Plain(picture, 16);
  g.version = "89a";
  g.interlaced = true;
  g.data = LzwData(Interlaced(picture), 4);
  g.beforeImage = {0x21, 0xF9, 4, 1, 10, 0, 3, 0};
  g.localTable.assign(6, 1);
  const auto file = BuildGif(g);
  for (std::size_t n = 0; n <= file.size(); ++n) {
    MemoryHost host;
    const int code = ErrorOf({file.begin(), file.begin() + static_cast<std::ptrdiff_t>(n)}, host);
    EXPECT_TRUE(code == 0 || code == 62 || code == 251) << n << ": " << code;
  }
}

TEST(GifDecoder, ImagesPlacedAcrossTheEdgesAreCut) {
  const IndexedImage picture = MakePicture(Pattern::Noise, 30, 20, 6);
  GifParts g = Plain(picture);
  g.screenWidth = 40;
  g.screenHeight = 25;
  g.left = 25;
  g.top = 12;
  MemoryHost host;
  DecodeGif(BuildGif(g), host);
  for (int y = 0; y < 25; ++y)
    for (int x = 0; x < 40; ++x) {
      const bool inside = x >= 25 && y >= 12;
      EXPECT_EQ(host.picture.At(x, y), inside ? picture.At(x - 25, y - 12) : 0) << x << "," << y;
    }
  // Wholly outside: nothing written, no error.
  g.left = 40;
  MemoryHost outside;
  DecodeGif(BuildGif(g), outside);
  EXPECT_TRUE(outside.rowOrder.empty());
  g.left = 0;
  g.top = 60000;
  DecodeGif(BuildGif(g), outside);
  EXPECT_TRUE(outside.rowOrder.empty());
}

struct FailureCase {
  const char* name;
  std::vector<std::uint8_t> file;
  int code;
  const char* text;  // nullptr: any
};

class GifFailures : public testing::TestWithParam<FailureCase> {};

TEST_P(GifFailures, RaiseTheirError) {
  MemoryHost host;
  std::string text;
  EXPECT_EQ(ErrorOf(GetParam().file, host, &text), GetParam().code);
  if (GetParam().text) {
    EXPECT_EQ(text, GetParam().text);
  }
}

std::vector<std::uint8_t> Variant(void (*change)(GifParts&)) {
  GifParts g = Plain(MakePicture(Pattern::Gradient, 16, 8, 1));
  change(g);
  return BuildGif(g);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GifFailures,
    testing::Values(
        FailureCase{"NoG", {'x', 'y', 'z'}, 62, nullptr},
        FailureCase{"CutBeforeVersion", {'G', 'I', 'F', '8'}, 62, nullptr},
        FailureCase{"BadVersion", Variant([](GifParts& g) { g.version = "88a"; }), 253, "Bad GIF signature !"},
        FailureCase{"WiderThanScreen", Variant([](GifParts& g) { g.screenWidth = 15; }), 253, "Image > Screen !"},
        FailureCase{"TallerThanScreen", Variant([](GifParts& g) { g.screenHeight = 7; }), 253, "Image > Screen !"},
        FailureCase{"NoImage", {'G', 'I', 'F', '8', '7', 'a', 4, 0, 4, 0, 0, 0, 0, 0x3B}, 251, nullptr},
        FailureCase{"CutInGlobalTable", {'G', 'I', 'F', '8', '7', 'a', 4, 0, 4, 0, 0x87, 0, 0, 1, 2, 3}, 62,
                    nullptr},
        FailureCase{"CutInDescriptor", {'G', 'I', 'F', '8', '7', 'a', 4, 0, 4, 0, 0, 0, 0, ',', 0, 0, 4}, 62,
                    nullptr}),
    [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

TEST(GifDecoder, BytesBeforeTheSignatureAndBetweenBlocksAreSkipped) {
  const IndexedImage picture = MakePicture(Pattern::Checks, 16, 16, 1);
  GifParts g = Plain(picture);
  g.beforeImage = {0, 0x3B, 7, 0x21, 1, 2, 'a', 'b', 0};
  auto file = BuildGif(g);
  file.insert(file.begin(), {'x', 'x', 'x'});
  MemoryHost host;
  DecodeGif(file, host);
  EXPECT_EQ(host.picture.pixels, picture.pixels);
}

TEST(GifDecoder, CodeSizeOutsideTwoToEightDecodesNothing) {
  for (int m : {0, 1, 9, 12}) {
    GifParts g = Plain(MakePicture(Pattern::Flat, 8, 8, 3));
    g.minCodeSize = m;
    MemoryHost host;
    EXPECT_EQ(ErrorOf(BuildGif(g), host), 0);
    EXPECT_TRUE(host.rowOrder.empty()) << m;
  }
}

// The widest rows a GIF can describe come through whole.
TEST(GifDecoder, RowsOfAnyWidth) {
  for (int width : {1, 8191, 8193, 65535}) {
    const IndexedImage picture = MakePicture(Pattern::Runs, width, 2, static_cast<unsigned>(width));
    MemoryHost host;
    DecodeGif(BuildGif(Plain(picture)), host);
    EXPECT_EQ(host.picture.pixels, picture.pixels) << width;
  }
}

}  // namespace
}  // namespace korvel
