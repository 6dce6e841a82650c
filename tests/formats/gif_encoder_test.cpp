/*
 * Checks the GIF encoder from its header bytes to its compressed data. Layout builds a layout
 * whose screen and image share one size, and tests change single fields afterwards. Tail cuts a
 * variant's header off an encoded file, so that the sub-blocks, terminator and trailer can be
 * compared with the reference encoding test::PlainGifData gives for the same pixels. Round trips
 * through DecodeGif and giflib, streaming through GifEncoder and the standalone GifLzwEncoder are
 * all held to that same reference.
 */
#include "formats/gif_encoder.h"

#include <gtest/gtest.h>

#include <array>
#include <random>

#include "formats/gif_decoder.h"
#include "formats/screen_size.h"
#include "formats/suite_error.h"
#include "tests/formats/gif_test_support.h"

namespace korvel {
namespace {

using test::MakePalette;
using test::MakePicture;
using test::Pattern;

std::span<const std::uint8_t> Pixels(const IndexedImage& image) { return image.pixels; }

// Left and top keep their defaults; tests that need a smaller image or an offset set those fields
// on the returned layout.
GifLayout Layout(GifVariant variant, int width, int height) {
  return {.variant = variant, .screenWidth = width, .screenHeight = height, .imageWidth = width,
          .imageHeight = height};
}

// The header tests check 792 bytes for 256 colours and 72 for 16. An image block starts straight
// at its 11-byte image descriptor, with no signature, screen descriptor or colour table.
std::size_t HeaderBytes(GifVariant v) {
  return v == GifVariant::Colours256 ? GifHeader256Bytes
         : v == GifVariant::Colours16 ? GifHeader16Bytes
                                      : GifImageBlockHeaderBytes;
}

// Data sub-blocks, terminator and trailer of an encoded file.
std::vector<std::uint8_t> Tail(const std::vector<std::uint8_t>& file, GifVariant v) {
  // For a 256-colour file this takes everything from byte 792 on.
  return {file.begin() + static_cast<std::ptrdiff_t>(HeaderBytes(v)), file.end()};
}

// Little-endian, because << binds tighter than |: bytes 0x40, 0x01 give 320.
int U16At(const std::vector<std::uint8_t>& f, std::size_t at) { return f[at] | f[at + 1] << 8; }

TEST(GifEncoder, ColourComponentsBecomeEightBits) {
  const std::array<int, 64> expected{0,   4,   8,   12,  16,  20,  24,  28,  32,  36,  40,  45,  49,
                                     53,  57,  61,  65,  69,  73,  77,  81,  85,  89,  93,  97,  101,
                                     105, 109, 113, 117, 121, 125, 130, 134, 138, 142, 146, 150, 154,
                                     158, 162, 166, 170, 174, 178, 182, 186, 190, 194, 198, 202, 206,
                                     210, 215, 219, 223, 227, 231, 235, 239, 243, 247, 251, 255};
  Palette palette{};
  // Only the green component of entry i is set to i; red, blue and entries 64 to 255 stay 0.
  for (int i = 0; i < 64; ++i) palette[static_cast<std::size_t>(i) * 3 + 1] = static_cast<std::uint8_t>(i);
  const auto header = MakeGifHeader(Layout(GifVariant::Colours256, 1, 1), palette);
  // 13 is the 6-byte signature plus the 7-byte screen descriptor, and + 1 picks green out of each
  // 3-byte entry.
  for (int i = 0; i < 64; ++i) EXPECT_EQ(header[13 + 3 * i + 1], expected[static_cast<std::size_t>(i)]) << i;
  // The three components land in order red, green, blue.
  palette[0] = 63, palette[1] = 32, palette[2] = 11;
  // The 16-colour header puts its table at the same byte 13. Components 63, 32 and 11 give three
  // different table values, so a swap of any two would show.
  const auto h2 = MakeGifHeader(Layout(GifVariant::Colours16, 1, 1), palette);
  EXPECT_EQ(h2[13], 255);
  EXPECT_EQ(h2[14], 130);
  EXPECT_EQ(h2[15], 45);
}

TEST(GifEncoder, HeaderOf256ColourGif) {
  const Palette palette = MakePalette(3);
  GifLayout layout = Layout(GifVariant::Colours256, 534, 400);
  layout.imageWidth = 320;
  layout.imageHeight = 400;
  const auto h = MakeGifHeader(layout, palette);
  // 792 = 6 signature + 7 screen descriptor + 768 table + 11 image descriptor.
  ASSERT_EQ(h.size(), 792u);
  EXPECT_EQ(std::string(h.begin(), h.begin() + 6), "GIF87a");
  // The screen is 534 wide while the image is 320, so the two widths must be written from separate
  // fields.
  EXPECT_EQ(U16At(h, 6), 534);
  EXPECT_EQ(U16At(h, 8), 400);
  // 0xF7 sets the global table flag, colour resolution 7 and table size 7, which stands for
  // 2^(7+1) = 256 entries.
  EXPECT_EQ(h[10], 0xF7);
  EXPECT_EQ(h[11], 0);
  EXPECT_EQ(h[12], 0);
  for (int i = 0; i < 768; ++i) EXPECT_EQ(h[13 + static_cast<std::size_t>(i)], ExpandComponent(palette[static_cast<std::size_t>(i)]));
  // The image separator follows the table at 13 + 768 = 781.
  EXPECT_EQ(h[781], 0x2C);
  EXPECT_EQ(U16At(h, 782), 0);
  EXPECT_EQ(U16At(h, 784), 0);
  EXPECT_EQ(U16At(h, 786), 320);
  EXPECT_EQ(U16At(h, 788), 400);
  EXPECT_EQ(h[790], 0x07);
  // LZW minimum code size 8 for 256 colours.
  EXPECT_EQ(h[791], 8);
}

TEST(GifEncoder, HeaderOf16ColourGifKeepsTheImageAtTheCorner) {
  const Palette palette = MakePalette(4);
  GifLayout layout = Layout(GifVariant::Colours16, 320, 200);
  layout.left = 40;  // ignored: the 16-colour header always holds 0, 0
  layout.top = 9;
  const auto h = MakeGifHeader(layout, palette);
  // 72 = 13 + 48 + 11, with a table of 16 entries.
  ASSERT_EQ(h.size(), 72u);
  EXPECT_EQ(std::string(h.begin(), h.begin() + 6), "GIF87a");
  EXPECT_EQ(U16At(h, 6), 320);
  EXPECT_EQ(U16At(h, 8), 200);
  // 0x93 sets the global table flag, colour resolution 1 and table size 3, which stands for
  // 2^(3+1) = 16 entries.
  EXPECT_EQ(h[10], 0x93);
  for (int i = 0; i < 48; ++i) EXPECT_EQ(h[13 + static_cast<std::size_t>(i)], ExpandComponent(palette[static_cast<std::size_t>(i)]));
  EXPECT_EQ(h[61], 0x2C);
  for (int i = 62; i < 66; ++i) EXPECT_EQ(h[static_cast<std::size_t>(i)], 0);
  EXPECT_EQ(U16At(h, 66), 320);
  EXPECT_EQ(U16At(h, 68), 200);
  EXPECT_EQ(h[70], 0x03);
  // Minimum code size 4 for 16 colours.
  EXPECT_EQ(h[71], 4);
}

TEST(GifEncoder, ImageBlockStartsAtTheDescriptorWithItsPlace) {
  const IndexedImage picture = MakePicture(Pattern::Gradient, 320, 200, 1);
  GifLayout layout = Layout(GifVariant::ImageBlock, 800, 600);
  layout.imageWidth = 320;
  layout.imageHeight = 200;
  // 480 and 300 both have a nonzero high byte, so the little-endian order of left and top is
  // checked.
  layout.left = 0x1E0;
  layout.top = 0x12C;
  const auto file = EncodeGif(layout, MakePalette(5), picture.View());
  const std::vector<std::uint8_t> start(file.begin(), file.begin() + 11);
  // Separator, left E0 01, top 2C 01, width 40 01 (320), height C8 00 (200), the packed byte, then
  // code size 8.
  EXPECT_EQ(start, (std::vector<std::uint8_t>{0x2C, 0xE0, 0x01, 0x2C, 0x01, 0x40, 0x01, 0xC8, 0x00, 0x07, 8}));
  // Block terminator, then the 0x3B trailer.
  EXPECT_EQ(file[file.size() - 2], 0x00);
  EXPECT_EQ(file.back(), 0x3B);
  // The rest is what a 256-colour GIF of the same picture holds after its header.
  const auto whole = EncodeGif(Layout(GifVariant::Colours256, 320, 200), MakePalette(5), picture.View());
  EXPECT_EQ(Tail(file, GifVariant::ImageBlock), Tail(whole, GifVariant::Colours256));
}

TEST(GifEncoder, ScreenOf64000PixelsGivesHeaderDataAndTail) {
  const IndexedImage picture = MakePicture(Pattern::Runs, ScreenWidth, ScreenHeight, 7);
  const auto file = EncodeGif(Layout(GifVariant::Colours256, 320, 200), MakePalette(1), picture.View());
  EXPECT_EQ(Tail(file, GifVariant::Colours256), test::PlainGifData(Pixels(picture), 8));
  EXPECT_EQ(file[file.size() - 2], 0x00);
  EXPECT_EQ(file.back(), 0x3B);
  // Sub-blocks from byte 792 on: full ones, one short one, the terminator.
  std::size_t at = 792, data = 0;
  while (file[at] != 0) {
    data += file[at];
    // The first block shorter than 255 must be the last data block, so the walk must then stand on
    // the terminator at size - 2.
    if (file[at] != 255) {
      at += 1 + file[at];
      break;
    }
    at += 256;
  }
  EXPECT_EQ(at, file.size() - 2);
  EXPECT_GT(data, 0u);
}

TEST(GifEncoder, DataOfExactly255BytesIsOneFullSubBlock) {
  // Noise rows of growing length until the data comes to exactly 255 bytes.
  std::mt19937 random(11);
  std::vector<std::uint8_t> pixels;
  std::vector<std::uint8_t> file;
  // Adds one random pixel per pass and encodes the whole row again. The cap of 399 pixels bounds
  // the search, and the assert below fails if no length gives exactly 255 data bytes.
  for (int n = 1; n < 400; ++n) {
    pixels.push_back(static_cast<std::uint8_t>(random()));
    // The palette is empty, since it only reaches the header.
    file = EncodeGif(Layout(GifVariant::Colours256, n, 1), {}, ConstImageView(pixels.data(), n, 1));
    if (file.size() == 792 + 1 + 255 + 2) break;
  }
  // One length byte of 255, its 255 bytes, then the terminator at once, with no empty sub-block in
  // between.
  ASSERT_EQ(file.size(), 792u + 256 + 2);
  EXPECT_EQ(file[792], 255);
  EXPECT_EQ(file[792 + 256], 0x00);
  EXPECT_EQ(file[792 + 257], 0x3B);
  EXPECT_EQ(Tail(file, GifVariant::Colours256), test::PlainGifData(pixels, 8));
}

// Reads the codes of an encoder's data with the encoder's own width rule
// and returns the index of each clear code after the first with the width
// it was read at and the width of the code after it.
struct ClearSeen {
  // Counted from 1 for the first code after the opening clear.
  std::size_t index;
  int width, widthAfter;
};
std::vector<ClearSeen> ClearCodes(const std::vector<std::uint8_t>& subBlocks, int m) {
  std::vector<std::uint8_t> data;
  // Joins the payloads of all sub-blocks up to the zero-length terminator.
  for (std::size_t at = 0; subBlocks[at] != 0; at += 1 + subBlocks[at])
    data.insert(data.end(), subBlocks.begin() + static_cast<std::ptrdiff_t>(at + 1),
                subBlocks.begin() + static_cast<std::ptrdiff_t>(at + 1 + subBlocks[at]));
  std::size_t bit = 0;
  // Takes bits least significant first, as GIF packs them. bit is shared, so each call continues
  // where the last one ended, across byte boundaries.
  const auto read = [&](int width) {
    std::uint32_t code = 0;
    for (int i = 0; i < width; ++i, ++bit) code |= static_cast<std::uint32_t>(data[bit / 8] >> (bit % 8) & 1) << i;
    return code;
  };
  const std::uint32_t clear = 1u << m;
  std::vector<ClearSeen> seen;
  // Codes start at m + 1 bits, and the first one must be the clear code.
  int width = m + 1;
  EXPECT_EQ(read(width), clear);
  std::uint32_t created = clear + 2;  // the entry the next code is written with
  for (std::size_t index = 1; bit + static_cast<std::size_t>(width) <= data.size() * 8; ++index) {
    const std::uint32_t code = read(width);
    if (code == clear + 1) break;
    if (code == clear) {
      ADD_FAILURE() << "clear code where the table was not full, code " << index;
      break;
    }
    // This model assumes every code adds one entry. With m = 8, created runs from 258 to 512 over
    // codes 1 to 254, and code 255 is still read at 9 bits before the width grows to 10.
    if (created < (1u << width)) {
      ++created;
      continue;
    }
    // Width stops at 12. Once created reaches 4096 there, the code read next must be the clear.
    if (width < 12) {
      ++width, ++created;
      continue;
    }
    // Entry 4096 refused: a clear code at width 12 follows.
    const std::uint32_t next = read(12);
    const int after = m + 1;
    seen.push_back({index + 1, 12, after});
    EXPECT_EQ(next, clear) << "code " << index + 1;
    width = after;
    created = clear + 2;
    // Skips the index of the clear that was just consumed.
    ++index;
  }
  return seen;
}

TEST(GifEncoder, ClearCodeWhenEntry4096WouldBeNeededThenNarrowCodesAgain) {
  for (const GifVariant variant : {GifVariant::Colours256, GifVariant::Colours16}) {
    const int m = variant == GifVariant::Colours16 ? 4 : 8;
    const IndexedImage picture = MakePicture(Pattern::Noise, 200, 100, 5, 1 << m);
    const auto file = EncodeGif(Layout(variant, 200, 100), MakePalette(2), picture.View());
    const auto seen = ClearCodes(Tail(file, variant), m);
    // At least two clears, so a reset after the first refill of the table is checked as well.
    ASSERT_GE(seen.size(), 2u) << m;
    // With noise every code adds an entry: codes 1 to 3839 after the first
    // clear (4096 - clear - 1 of them), then the clear code.
    EXPECT_EQ(seen[0].index, 4096u - (1u << m) - 1u + 1u) << m;
    for (const ClearSeen& s : seen) EXPECT_EQ(s.widthAfter, m + 1);
    // Every reader still gets the picture back.
    test::MemoryHost host;
    DecodeGif(file, host);
    EXPECT_EQ(host.picture.pixels, picture.pixels) << m;
  }
}

TEST(GifEncoder, OutputAbove64000BytesIsTheSameAsOneBufferWrite) {
  const IndexedImage picture = MakePicture(Pattern::Noise, 800, 600, 9);
  const auto file = EncodeGif(Layout(GifVariant::Colours256, 800, 600), MakePalette(8), picture.View());
  // More than 192000 bytes, so the output is several times longer than 64000.
  ASSERT_GT(file.size(), 64000u * 3);
  const auto tail = Tail(file, GifVariant::Colours256);
  // The reference is run with the third argument set to 64000 and to 1 << 22, and both must give
  // the same tail.
  EXPECT_EQ(tail, test::PlainGifData(Pixels(picture), 8, 64000));
  EXPECT_EQ(tail, test::PlainGifData(Pixels(picture), 8, std::size_t{1} << 22));
  // Streamed: pieces of any length in, bytes taken out of the vector between calls.
  std::mt19937 random(3);
  std::vector<std::uint8_t> streamed, out;
  GifEncoder encoder(Layout(GifVariant::Colours256, 800, 600), MakePalette(8), out);
  for (std::size_t at = 0; at < picture.pixels.size();) {
    // Pieces of 1 to 70000 pixels, cut down to what is left.
    const std::size_t n = std::min<std::size_t>(random() % 70000 + 1, picture.pixels.size() - at);
    encoder.Add(std::span(picture.pixels).subspan(at, n));
    at += n;
    // On about half the passes the output vector is emptied, so the bytes must not depend on
    // earlier output staying in out.
    if (random() % 2) {
      streamed.insert(streamed.end(), out.begin(), out.end());
      out.clear();
    }
  }
  // streamed then holds the header, the data and the trailer, and must equal the file EncodeGif
  // produced in one call.
  encoder.Finish();
  streamed.insert(streamed.end(), out.begin(), out.end());
  EXPECT_EQ(streamed, file);
}

// The fast child lookup writes what the plain sibling-chain walk writes, on
// random and structured pictures of many sizes, in both code sizes.
TEST(GifEncoder, SameBytesAsThePlainTrieEncoder) {
  struct Case {
    Pattern pattern;
    int width, height, colours;
  };
  // Besides larger pictures, the cases include sizes 1x1, 2x3 and a row 4096 wide.
  const Case cases[] = {
      {Pattern::Noise, 320, 200, 256}, {Pattern::Noise, 800, 600, 256}, {Pattern::Noise, 97, 61, 16},
      {Pattern::Noise, 640, 400, 4},   {Pattern::Noise, 333, 211, 2},   {Pattern::FewColours, 320, 200, 256},
      {Pattern::Flat, 800, 600, 256},  {Pattern::Flat, 1, 1, 256},      {Pattern::Gradient, 320, 200, 256},
      {Pattern::Gradient, 800, 600, 16}, {Pattern::Stripes, 640, 480, 256}, {Pattern::Checks, 512, 480, 256},
      {Pattern::Runs, 720, 540, 256},  {Pattern::Runs, 2, 3, 256},      {Pattern::Stripes, 4096, 3, 16},
  };
  unsigned seed = 100;
  for (const Case& c : cases) {
    for (const int m : {8, 4}) {
      // 4-bit codes are tried only for pictures of at most 16 colours.
      if (m == 4 && c.colours > 16) continue;
      // Raising the seed gives each picture its own pixels and palette.
      const IndexedImage picture = MakePicture(c.pattern, c.width, c.height, ++seed, c.colours);
      const GifVariant variant = m == 8 ? GifVariant::Colours256 : GifVariant::Colours16;
      const auto file = EncodeGif(Layout(variant, c.width, c.height), MakePalette(seed), picture.View());
      EXPECT_EQ(Tail(file, variant), test::PlainGifData(Pixels(picture), m))
          << static_cast<int>(c.pattern) << " " << c.width << "x" << c.height << " m=" << m;
    }
  }
  // Random pictures: stretches of runs of any length, noise and repeated
  // patterns in any colour count, handed over in pieces of random length
  // (which cut runs anywhere).
  std::mt19937 random(77);
  for (int i = 0; i < 400; ++i) {
    // Every tenth picture has up to 120000 pixels, the others up to 12000.
    const std::size_t length = random() % (i % 10 == 0 ? 120000 : 12000) + 1;
    // 2 to 256 colours, always a power of two.
    const unsigned colours = 1u << (random() % 8 + 1);
    std::vector<std::uint8_t> pixels;
    while (pixels.size() < length) {
      const std::size_t stretch = random() % 3000 + 1;
      const auto colour = [&] { return static_cast<std::uint8_t>(random() % colours); };
      switch (random() % 3) {
        case 0:  // runs
          for (std::size_t k = 0; k < stretch;) {
            // By coin toss, run lengths are 1 to 5 or 1 to 600.
            const std::size_t run = random() % (random() % 2 ? 5 : 600) + 1;
            pixels.insert(pixels.end(), run, colour());
            k += run;
          }
          break;
        case 1:
          for (std::size_t k = 0; k < stretch; ++k) pixels.push_back(colour());
          break;
        default: {
          // A pattern of 1 to 7 colours, repeated for the whole stretch.
          std::vector<std::uint8_t> pattern(random() % 7 + 1);
          for (auto& p : pattern) p = colour();
          for (std::size_t k = 0; k < stretch; ++k) pixels.push_back(pattern[k % pattern.size()]);
        }
      }
    }
    // Cuts off what the last stretch added past length.
    pixels.resize(length);
    // Odd passes use 4-bit codes whenever the colours fit.
    const int m = colours <= 16 && i % 2 ? 4 : 8;
    std::vector<std::uint8_t> out;
    // GifLzwEncoder writes only the data sub-blocks and the terminator, so the trailer is appended
    // before the comparison.
    GifLzwEncoder lzw(m, out);
    for (std::size_t at = 0; at < pixels.size();) {
      const std::size_t n = std::min<std::size_t>(random() % 5000 + 1, pixels.size() - at);
      lzw.Add(std::span(pixels).subspan(at, n));
      at += n;
    }
    lzw.Finish();
    out.push_back(0x3B);
    ASSERT_EQ(out, test::PlainGifData(pixels, m)) << "case " << i << ", " << length << " pixels";
  }
}

TEST(GifEncoder, NoPixelsGiveClearAndEndCodes) {
  // 18 bits of codes round up to a 3-byte sub-block, which is followed by the terminator and the
  // trailer.
  const auto file = EncodeGif(Layout(GifVariant::Colours256, 0, 0), {}, ConstImageView());
  // Clear 256 and end 257 at 9 bits: 0x100 | 0x101 << 9.
  EXPECT_EQ(Tail(file, GifVariant::Colours256), (std::vector<std::uint8_t>{3, 0x00, 0x03, 0x02, 0x00, 0x3B}));
}

TEST(GifEncoder, SixteenColoursKeepTheLowFourBitsOfEachPixel) {
  IndexedImage picture = MakePicture(Pattern::Noise, 64, 8, 2);
  const auto file = EncodeGif(Layout(GifVariant::Colours16, 64, 8), MakePalette(1), picture.View());
  // The reference gets only the low 4 bits, so pixel values 16 to 255 must be masked by the
  // encoder itself rather than refused.
  for (auto& p : picture.pixels) p &= 15;
  EXPECT_EQ(Tail(file, GifVariant::Colours16), test::PlainGifData(Pixels(picture), 4));
}

TEST(GifEncoder, SizesBeyondSixteenBitsAreRefused) {
  // 65536 does not fit the 16-bit size fields, and a negative height is refused too.
  EXPECT_THROW(MakeGifHeader(Layout(GifVariant::Colours256, 65536, 1), {}), SuiteError);
  EXPECT_THROW(MakeGifHeader(Layout(GifVariant::Colours256, 1, -1), {}), SuiteError);
  std::vector<std::uint8_t> out;
  // The tests use code sizes 4 and 8; 9 and 1 throw.
  EXPECT_THROW(GifLzwEncoder(9, out), SuiteError);
  EXPECT_THROW(GifLzwEncoder(1, out), SuiteError);
}

// giflib reads every variant back with the same pixels and colours (the
// image block behind a header of its own).
TEST(GifEncoder, GiflibReadsWhatWeWrite) {
  struct Case {
    GifVariant variant;
    Pattern pattern;
    int width, height;
  };
  const Case cases[] = {{GifVariant::Colours256, Pattern::Noise, 320, 200},
                        {GifVariant::Colours256, Pattern::Runs, 800, 600},
                        {GifVariant::Colours256, Pattern::Gradient, 37, 3},
                        {GifVariant::Colours16, Pattern::Stripes, 320, 200},
                        {GifVariant::Colours16, Pattern::Noise, 640, 480},
                        {GifVariant::ImageBlock, Pattern::Checks, 320, 200}};
  unsigned seed = 0;
  for (const Case& c : cases) {
    // Image blocks go behind a 256-colour header, so they expect 256 colours.
    const int colours = c.variant == GifVariant::Colours16 ? 16 : 256;
    const IndexedImage picture = MakePicture(c.pattern, c.width, c.height, ++seed, colours);
    const Palette palette = MakePalette(seed);
    auto file = EncodeGif(Layout(c.variant, c.width, c.height), palette, picture.View());
    if (c.variant == GifVariant::ImageBlock) {
      // The first 781 bytes are signature, screen descriptor and table, without an image
      // descriptor, because the block brings its own.
      auto header = MakeGifHeader(Layout(GifVariant::Colours256, c.width, c.height), palette);
      header.resize(781);
      file.insert(file.begin(), header.begin(), header.end());
    }
    const test::GiflibPicture read = test::ReadWithGiflib(file);
    ASSERT_TRUE(read.ok) << static_cast<int>(c.variant);
    EXPECT_EQ(read.width, c.width);
    EXPECT_EQ(read.height, c.height);
    EXPECT_EQ(read.pixels, picture.pixels) << static_cast<int>(c.variant);
    // giflib gives 3 bytes for each colour of the table.
    ASSERT_EQ(read.colours.size(), static_cast<std::size_t>(colours) * 3);
    for (std::size_t i = 0; i < read.colours.size(); ++i) EXPECT_EQ(read.colours[i], ExpandComponent(palette[i]));
  }
}

}  // namespace
}  // namespace korvel
