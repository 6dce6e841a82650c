/*
 * Checks the BMP writer through files it writes into memory: header fields, bottom-up rows padded
 * to four bytes, and a colour table widened from six to eight bits. It also checks the matching
 * that puts the system colours into their reserved entries. A palette that already holds them is
 * written as given; any other palette goes through MatchSystemColours, whose palette and pixel map
 * are checked on random palettes and compared with MatchTheSlowWay, a plain restatement of the
 * same rules. WithSystemColours, EntryOf and TableEntry set or read one colour in a 6-bit palette
 * or in the file's table.
 */
#include "formats/bmp_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "formats/bmp_decoder.h"
#include "formats/bmp_system_colours.h"
#include "formats/picture_in_memory.h"
#include "tests/formats/format_test_support.h"

namespace korvel {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Returns a copy of p with each system colour at its own entry, three bytes per entry, so the
// writer sees an already matched palette.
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
// The file's table starts at byte 54 with four bytes per entry stored blue, green, red, so red is
// the entry's third byte.
Rgb TableEntry(const Bytes& file, int e) { return {file[56 + 4 * e], file[55 + 4 * e], file[54 + 4 * e]}; }

TEST(BmpWriter, A320x200FileAndItsHeader) {
  const IndexedImage image = test::PatternPicture(320, 200);
  const Bytes file = WritePictureToMemory(WriteBmp, image.View(), WithSystemColours(test::SpreadPalette()));
  // 1078 bytes of headers and table plus 320 * 200 = 64000 pixel bytes; 320 needs no row filler.
  ASSERT_EQ(file.size(), 65078u);
  EXPECT_EQ(file[0], 'B');
  EXPECT_EQ(file[1], 'M');
  // Offsets 38 and 42 hold width * 8 and height * 8 (320 * 8 = 2560, 200 * 8 = 1600), and the
  // positive height at 22 marks a bottom-up file.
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
  // The header gives the padded width: 362 rounds up to 364, and offset 38 holds 364 * 8.
  EXPECT_EQ(test::U32At(file, 18), 364u);
  EXPECT_EQ(test::U32At(file, 38), 364u * 8);
  ASSERT_EQ(file.size(), 1078u + 364 * 3);
  // The top picture row is the last of the three stored rows, at 1078 + 2 * 364.
  const Bytes topRow(file.begin() + 1078 + 2 * 364, file.end());
  EXPECT_EQ(Bytes(topRow.begin(), topRow.begin() + 362), Bytes(image.pixels.begin(), image.pixels.begin() + 362));
  // The two added columns are written as 0.
  EXPECT_EQ(topRow[362], 0);
  EXPECT_EQ(topRow[363], 0);
}

TEST(BmpWriter, ColourTableWidensSixBitsByDivision) {
  Palette palette = WithSystemColours(test::SpreadPalette());
  palette[3 * 100] = 1;       // 255 / 63 = 4.05 -> 4
  palette[3 * 100 + 1] = 62;  // 250.95 -> 250
  // 63 widens to 63 * 255 / 63 = 255, the top of the 8-bit range.
  palette[3 * 100 + 2] = 63;
  // The palette already holds the system colours and entry 100 is not reserved, so it reaches the
  // table changed only by widening.
  const Bytes file = WritePictureToMemory(WriteBmp, IndexedImage(4, 1).View(), palette);
  EXPECT_EQ(TableEntry(file, 100), (Rgb{4, 250, 255}));
  // The fourth byte of every table entry is 0.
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
  // Pixels come back unchanged, so no entry was moved or merged.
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
  // SpreadPalette lacks the system colours, so the writer matches before writing; each reserved
  // entry then holds its system colour times 255 / 63.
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
      // pixelMap gives the new entry for pixels of old entry v; entries 0..9 and 246..255 are the
      // reserved ones.
      const int to = m.pixelMap[v];
      EXPECT_FALSE(to < 10 || to > 245) << "pixel " << v << " in reserved entry " << to;
      // Counts old entries whose pixels now show a different colour; this may reach
      // SystemColourCount but never exceed it.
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
    // e % 44 and e / 44 together fix e, so all 256 colours differ, and the darkest, (20, 20, 40),
    // averages 26.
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
    // Both entries of a pair end in the same place, one merged into the other.
    EXPECT_EQ(m.pixelMap[given], m.pixelMap[given + 1]) << given;
  }
}

// The matching done the slow, obvious way: every search over the whole
// palette, every threshold tried, the low search running up to 255.
SystemColourMatch MatchTheSlowWay(const Palette& palette) {
  // Only the low six bits of each component count.
  const auto colour = [&](int e) { return Rgb{palette[e * 3] & 63, palette[e * 3 + 1] & 63, palette[e * 3 + 2] & 63}; };
  // Marks entries given up; they are left out of every nearest search and later receive colours
  // that are moved away.
  std::array<bool, 256> free{};
  // Finds the nearest kept entry other than e by squared distance; the <= lets the higher index
  // win a tie, and 65535 exceeds any distance, which is at most 3 * 63 * 63 = 11907.
  const auto nearest = [&](int e) {
    int best = -1, bestDistance = 65535;
    for (int j = 0; j < 256; ++j) {
      if (j == e || free[j]) continue;
      const Rgb a = colour(e), b = colour(j);
      const int d = (a.red - b.red) * (a.red - b.red) + (a.green - b.green) * (a.green - b.green) +
                    (a.blue - b.blue) * (a.blue - b.blue);
      if (d <= bestDistance) best = j, bestDistance = d;
    }
    return std::pair{best, bestDistance};
  };
  int count = 0;
  // Thresholds run 0, 1, ..., 64, then 72, 80 and so on in steps of 8, stopping once 20 entries
  // are given up.
  for (int t = 0; t <= 32767 && count < 20; t = t < 64 ? t + 1 : t + 8)
    for (int i = 0; i < 128 && count < 20; ++i)
      for (const int e : {i, 255 - i}) {
        const Rgb c = colour(e);
        // Entries are tried from both ends inward, 0 and 255, then 1 and 254, and so on; an entry
        // averaging below 7 goes at any threshold, and because a given-up entry leaves the search,
        // only the first tried of two equal colours goes.
        if ((c.red + c.green + c.blue) / 3 < 7 || nearest(e).second <= t) free[e] = true;
        // Recounting after every try lets the break stop at exactly 20.
        count = static_cast<int>(std::count(free.begin(), free.end(), true));
        if (count == 20) break;
      }
  std::array<int, 256> merge, move;
  // A given-up entry merges into its nearest kept entry, found only after all giving up is done;
  // move starts as the identity.
  for (int v = 0; v < 256; ++v) merge[v] = free[v] ? nearest(v).first : v, move[v] = v;
  SystemColourMatch m;
  for (int e = 0; e < 256; ++e) {
    const Rgb c = colour(e);
    m.palette[e * 3] = static_cast<std::uint8_t>(c.red);
    m.palette[e * 3 + 1] = static_cast<std::uint8_t>(c.green);
    m.palette[e * 3 + 2] = static_cast<std::uint8_t>(c.blue);
  }
  // The first ten system colours look for a given-up entry upward from 10 and the others downward
  // from 245, each search resuming past the last slot it used.
  for (int k = 0, low = 10, high = 245; k < 20; ++k) {
    const int e = SystemColourEntry(k);
    // A reserved entry still holding a kept colour first moves that colour to a given-up entry,
    // and move records the swap so its pixels follow.
    if (!free[e]) {
      int to = k < 10 ? low : high;
      while (to >= 10 && to <= 255 && !free[to]) to += k < 10 ? 1 : -1;
      if (to >= 10 && to <= 255) {
        free[to] = false;
        std::copy_n(&m.palette[e * 3], 3, &m.palette[to * 3]);
        move[e] = to, move[to] = e;
        (k < 10 ? low : high) = to + (k < 10 ? 1 : -1);
      }
    }
    // After any move, the reserved entry takes its system colour.
    const Rgb c = SystemColour(k);
    m.palette[e * 3] = static_cast<std::uint8_t>(c.red);
    m.palette[e * 3 + 1] = static_cast<std::uint8_t>(c.green);
    m.palette[e * 3 + 2] = static_cast<std::uint8_t>(c.blue);
  }
  // A pixel first follows its merge and then any move of the entry it merged into.
  for (int v = 0; v < 256; ++v) m.pixelMap[v] = static_cast<std::uint8_t>(move[merge[v]]);
  return m;
}

// The matching remembers distances and skips thresholds that give up
// nothing; it must come to what the obvious way does, for palettes with
// many equal colours and for palettes of distinct ones.
TEST(SystemColours, MatchesTheSlowObviousWay) {
  std::mt19937 random(99);
  for (int round = 0; round < 300; ++round) {
    Palette palette{};
    // Spreads run from 2 to 65: small ones repeat colours heavily, large ones give mostly distinct
    // colours.
    const int spread = 2 + round % 64;
    for (auto& c : palette) c = static_cast<std::uint8_t>(random() % spread);
    const SystemColourMatch fast = MatchSystemColours(palette), slow = MatchTheSlowWay(palette);
    // ASSERT stops at the first round that differs, so only that round is reported.
    ASSERT_EQ(fast.palette, slow.palette) << "round " << round;
    ASSERT_EQ(fast.pixelMap, slow.pixelMap) << "round " << round;
  }
}

}  // namespace
}  // namespace korvel
