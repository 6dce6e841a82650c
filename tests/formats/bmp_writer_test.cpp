#include "formats/bmp_writer.h"

#include <gtest/gtest.h>

#include <random>

#include "formats/bmp_decoder.h"
#include "formats/bmp_system_colours.h"
#include "formats/picture_in_memory.h"
#include "tests/formats/format_test_support.h"

namespace korvel {
namespace {

using Bytes = std::vector<std::uint8_t>;

Palette WithSystemColours(Palette p) {
  for (int k = 0; k < SystemColourCount; ++k) {
    const Rgb c = SystemColour(k);
    const int e = SystemColourEntry(k);
    p[e * 3] = static_cast<std::uint8_t>(c.red);
    p[e * 3 + 1] = static_cast<std::uint8_t>(c.green);
    p[e * 3 + 2] = static_cast<std::uint8_t>(c.blue);
  }
  return p;
}

Rgb EntryOf(const Palette& p, int e) { return {p[e * 3], p[e * 3 + 1], p[e * 3 + 2]}; }
Rgb TableEntry(const Bytes& file, int e) { return {file[56 + 4 * e], file[55 + 4 * e], file[54 + 4 * e]}; }

TEST(BmpWriter, A320x200FileAndItsHeader) {
  const IndexedImage image = test::PatternPicture(320, 200);
  const Bytes file = WritePictureToMemory(WriteBmp, image.View(), WithSystemColours(test::SpreadPalette()));
  ASSERT_EQ(file.size(), 65078u);
  EXPECT_EQ(file[0], 'B');
  EXPECT_EQ(file[1], 'M');
  const struct {
    std::size_t at;
    std::uint32_t value;
  } fields[] = {{2, 65078}, {6, 0}, {10, 1078}, {14, 40}, {18, 320}, {22, 200}, {30, 0},
                {34, 0},    {38, 2560}, {42, 1600}, {46, 0},  {50, 0}};
  for (const auto& f : fields) EXPECT_EQ(test::U32At(file, f.at), f.value) << "offset " << f.at;
  EXPECT_EQ(test::U16At(file, 26), 1);
  EXPECT_EQ(test::U16At(file, 28), 8);
  // Bottom row first.
  EXPECT_EQ(Bytes(file.begin() + 1078, file.begin() + 1078 + 320),
            Bytes(image.pixels.end() - 320, image.pixels.end()));
}

TEST(BmpWriter, RowsArePaddedToMultiplesOfFourAndTheHeaderGivesThatWidth) {
  const IndexedImage image = test::PatternPicture(362, 3);
  const Bytes file = WritePictureToMemory(WriteBmp, image.View(), WithSystemColours(test::SpreadPalette()));
  EXPECT_EQ(test::U32At(file, 18), 364u);
  EXPECT_EQ(test::U32At(file, 38), 364u * 8);
  ASSERT_EQ(file.size(), 1078u + 364 * 3);
  const Bytes topRow(file.begin() + 1078 + 2 * 364, file.end());
  EXPECT_EQ(Bytes(topRow.begin(), topRow.begin() + 362), Bytes(image.pixels.begin(), image.pixels.begin() + 362));
  EXPECT_EQ(topRow[362], 0);
  EXPECT_EQ(topRow[363], 0);
}

TEST(BmpWriter, ColourTableWidensSixBitsByDivision) {
  Palette palette = WithSystemColours(test::SpreadPalette());
  palette[3 * 100] = 1;       // 255 / 63 = 4.05 -> 4
  palette[3 * 100 + 1] = 62;  // 250.95 -> 250
  palette[3 * 100 + 2] = 63;
  const Bytes file = WritePictureToMemory(WriteBmp, IndexedImage(4, 1).View(), palette);
  EXPECT_EQ(TableEntry(file, 100), (Rgb{4, 250, 255}));
  EXPECT_EQ(file[54 + 4 * 100 + 3], 0);
}

// A palette that already starts with the system colours stays as it is and
// so do the pixels.
TEST(BmpWriter, AMatchedPaletteIsWrittenUnchanged) {
  const Palette palette = WithSystemColours(test::SpreadPalette());
  EXPECT_TRUE(HasSystemColours(palette));
  const IndexedImage image = test::PatternPicture(16, 16);
  const Bytes file = WritePictureToMemory(WriteBmp, image.View(), palette);
  PictureInMemory host;
  const DecodedPicture decoded = DecodeBmp(file, host);
  EXPECT_EQ(host.picture.pixels, image.pixels);
  for (int e = 0; e < 256; ++e)
    EXPECT_EQ(TableEntry(file, e), (Rgb{palette[e * 3] * 255 / 63, palette[e * 3 + 1] * 255 / 63,
                                         palette[e * 3 + 2] * 255 / 63}));
  (void)decoded;
}

TEST(BmpWriter, AfterMatchingTheReservedEntriesHoldTheSystemColours) {
  const IndexedImage image = test::PatternPicture(32, 8);
  const Palette palette = test::SpreadPalette();
  ASSERT_FALSE(HasSystemColours(palette));
  const Bytes file = WritePictureToMemory(WriteBmp, image.View(), palette);
  EXPECT_EQ(TableEntry(file, 1), (Rgb{190, 0, 0}));
  EXPECT_EQ(TableEntry(file, 255), (Rgb{255, 255, 255}));
  for (int k = 0; k < SystemColourCount; ++k) {
    const Rgb c = SystemColour(k);
    EXPECT_EQ(TableEntry(file, SystemColourEntry(k)), (Rgb{c.red * 255 / 63, c.green * 255 / 63, c.blue * 255 / 63}));
  }
}

// Over many palettes: the system colours land in place, and a pixel changes
// its colour only when its entry was given up (at most 20 entries), taking
// the nearest colour that was kept; no pixel ends in a reserved entry.
TEST(SystemColours, PixelsKeepTheirColoursUnlessTheirEntryWasGivenUp) {
  std::mt19937 random(16);
  for (int round = 0; round < 40; ++round) {
    Palette palette{};
    const int spread = round % 2 ? 64 : 12;  // few distinct colours, or many
    for (auto& c : palette) c = static_cast<std::uint8_t>(random() % spread);
    const SystemColourMatch m = MatchSystemColours(palette);
    int changed = 0;
    for (int v = 0; v < 256; ++v) {
      const int to = m.pixelMap[v];
      EXPECT_FALSE(to < 10 || to > 245) << "pixel " << v << " in reserved entry " << to;
      changed += EntryOf(m.palette, to) != EntryOf(palette, v);
    }
    EXPECT_LE(changed, SystemColourCount);
    for (int k = 0; k < SystemColourCount; ++k) EXPECT_EQ(EntryOf(m.palette, SystemColourEntry(k)), SystemColour(k));
  }
}

// 19 pairs of equal colours and one very dark entry are the 20 entries given
// up on the first pass; every other colour stays.
TEST(SystemColours, EqualColoursAndDarkEntriesGoOnTheFirstPass) {
  Palette palette{};
  for (int e = 0; e < 256; ++e) {  // distinct colours, all bright
    palette[e * 3] = static_cast<std::uint8_t>(20 + e % 44);
    palette[e * 3 + 1] = static_cast<std::uint8_t>(20 + (e / 44) * 7);
    palette[e * 3 + 2] = static_cast<std::uint8_t>(40 + (e % 3));
  }
  for (int pair = 0; pair < 19; ++pair)  // entry 20 + 2p takes the colour of 21 + 2p
    std::copy_n(&palette[(21 + 2 * pair) * 3], 3, &palette[(20 + 2 * pair) * 3]);
  palette[100 * 3] = 5;  // brightness (5 + 6 + 4) div 3 = 5
  palette[100 * 3 + 1] = 6;
  palette[100 * 3 + 2] = 4;
  const SystemColourMatch m = MatchSystemColours(palette);
  int changed = 0;
  for (int v = 0; v < 256; ++v) changed += EntryOf(m.palette, m.pixelMap[v]) != EntryOf(palette, v);
  EXPECT_EQ(changed, 1);  // only the dark entry; the doubles keep their colours
  EXPECT_NE(EntryOf(m.palette, m.pixelMap[100]), EntryOf(palette, 100));
  for (int pair = 0; pair < 19; ++pair) {
    const int given = 20 + 2 * pair;
    EXPECT_EQ(m.pixelMap[given], m.pixelMap[given + 1]) << given;
  }
}

}  // namespace
}  // namespace korvel
