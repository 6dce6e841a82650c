#include "shared/colour_tables.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

namespace korvel {
namespace {

struct Entry {
  int index, red, green, blue;
};

// A palette of one filler colour with a few entries set.
ColourTables TablesFor(std::initializer_list<Entry> entries, Rgb filler = {0, 0, 0}) {
  std::array<std::uint8_t, PaletteBytes> block{};
  for (int i = 0; i < PaletteEntries; ++i) {
    block[i * 3] = static_cast<std::uint8_t>(filler.red);
    block[i * 3 + 1] = static_cast<std::uint8_t>(filler.green);
    block[i * 3 + 2] = static_cast<std::uint8_t>(filler.blue);
  }
  for (const Entry& e : entries) {
    block[e.index * 3] = static_cast<std::uint8_t>(e.red);
    block[e.index * 3 + 1] = static_cast<std::uint8_t>(e.green);
    block[e.index * 3 + 2] = static_cast<std::uint8_t>(e.blue);
  }
  ColourTables t;
  BuildColourTables(t, block);
  return t;
}

TEST(ColourTables, TablesHoldComponentsWeightedGreenAndSquares) {
  ColourTables t = TablesFor({{5, 1, 63, 2}});
  EXPECT_EQ(t.red[5], 1);
  EXPECT_EQ(t.green[5], 63);
  EXPECT_EQ(t.blue[5], 2);
  EXPECT_EQ(t.weightedGreen[5], 157);
  EXPECT_EQ(t.squares[255], 65025);
}

TEST(ColourTables, NearestColourEdgeCases) {
  struct Case {
    const char* what;
    ColourTables tables;
    Rgb target;
    int plain, weighted;
  } cases[] = {
      {"duplicates give the highest index", TablesFor({{10, 20, 30, 40}, {200, 20, 30, 40}}, {63, 63, 63}),
       {20, 30, 40}, 200, 200},
      {"all black gives 255", TablesFor({}), {33, 12, 50}, 255, 255},
      {"pure red only at 12", TablesFor({{12, 63, 0, 0}}, {0, 0, 63}), {63, 0, 0}, 12, 12},
      // Red dominant: the doubled red difference outweighs a larger blue one.
      {"red dominance", TablesFor({{1, 38, 14, 10}, {2, 40, 14, 13}}, {0, 63, 63}), {40, 14, 10}, 1, 2},
      {"blue dominance", TablesFor({{1, 10, 14, 38}, {2, 13, 14, 40}}, {63, 63, 0}), {10, 14, 40}, 1, 2},
      // Green the largest: the plain search, highest tie.
      {"green falls back to plain", TablesFor({{3, 0, 40, 0}, {4, 0, 40, 0}}, {63, 0, 63}), {0, 41, 0}, 4, 4},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(NearestColour(c.tables, c.target.red, c.target.green, c.target.blue), c.plain);
    EXPECT_EQ(DominanceNearestColour(c.tables, c.target.red, c.target.green, c.target.blue), c.weighted);
    // Asked again, the remembered answer is the same.
    EXPECT_EQ(NearestColour(c.tables, c.target.red, c.target.green, c.target.blue), c.plain);
    EXPECT_EQ(DominanceNearestColour(c.tables, c.target.red, c.target.green, c.target.blue), c.weighted);
  }
}

// The searches as first written: entries in order, each dropped as soon as
// its partial distance is above the best so far, ties to the later entry.
int ReferenceSearch(const ColourTables& t, int red, int green, int blue, bool dominance) {
  const int weightedTarget = 2 * green + green / 2;
  const bool redLeads = dominance && red > green && red >= blue;
  const bool blueLeads = dominance && !redLeads && blue > green && blue >= red;
  const bool weighted = redLeads || blueLeads;
  int best = 65535, result = -1;
  for (int i = 0; i < 256; ++i) {
    int d = t.squares[std::abs(redLeads ? 2 * t.red[i] - 2 * red : t.red[i] - red)];
    if (d > best) continue;
    d += t.squares[std::abs(weighted ? t.weightedGreen[i] - weightedTarget : t.green[i] - green)];
    if (d > best) continue;
    d += t.squares[std::abs(blueLeads ? 2 * t.blue[i] - 2 * blue : t.blue[i] - blue)];
    if (d > best) continue;
    best = d;
    result = i;
  }
  return result;
}

// Every answer, remembered or fresh, equals the reference, over the whole
// 6-bit cube; a changed palette is not answered from the old one.
TEST(ColourTables, EveryAnswerMatchesTheReferenceSearch) {
  std::array<std::uint8_t, PaletteBytes> block{};
  // Components at both extremes and many duplicated entries (ties).
  for (int i = 0; i < PaletteBytes; ++i) block[i] = static_cast<std::uint8_t>((i * 37 + i / 3) % 64);
  for (int i = 0; i < 64 * 3; ++i) block[192 * 3 + i] = block[i];
  ColourTables t;
  BuildColourTables(t, block);
  for (int pass = 0; pass < 2; ++pass)  // first fresh, then remembered
    for (int r = 0; r < 64; ++r)
      for (int g = 0; g < 64; ++g)
        for (int b = 0; b < 64; ++b) {
          ASSERT_EQ(NearestColour(t, r, g, b), ReferenceSearch(t, r, g, b, false)) << r << " " << g << " " << b;
          ASSERT_EQ(DominanceNearestColour(t, r, g, b), ReferenceSearch(t, r, g, b, true)) << r << " " << g << " " << b;
        }
  block[100 * 3] = 7;
  block[100 * 3 + 1] = 8;
  block[100 * 3 + 2] = 9;
  BuildColourTables(t, block);
  EXPECT_EQ(NearestColour(t, 7, 8, 9), 100);
  for (int r = 0; r < 64; r += 7)
    for (int g = 0; g < 64; g += 3)
      for (int b = 0; b < 64; b += 5) {
        ASSERT_EQ(NearestColour(t, r, g, b), ReferenceSearch(t, r, g, b, false));
        ASSERT_EQ(DominanceNearestColour(t, r, g, b), ReferenceSearch(t, r, g, b, true));
      }
}

TEST(ColourTables, TargetsOutsideSixBitsAreSearchedNotRemembered) {
  ColourTables t = TablesFor({{9, 63, 63, 63}});
  EXPECT_EQ(NearestColour(t, 200, 200, 200), 9);
  EXPECT_EQ(NearestColour(t, -5, 0, 0), 255);
  EXPECT_EQ(DominanceNearestColour(t, 90, 70, 64), 9);
}

TEST(ColourTables, MixPixelLooksForTheAverageOrAQuarter) {
  // Brush colour 1 = (40, 40, 40) over pixel colour 2 = (0, 0, 0): mode 0
  // looks for (10, 10, 10), mode 1 for (20, 20, 20).
  ColourTables t = TablesFor({{1, 40, 40, 40}, {2, 0, 0, 0}, {3, 10, 10, 10}, {4, 20, 20, 20}}, {63, 0, 63});
  Display d;
  PutPixel(d, 5, 5, 2);
  PutPixel(d, 6, 5, 2);
  MixPixel(d, t, 0, 1, 5, 5);
  MixPixel(d, t, 1, 1, 6, 5);
  EXPECT_EQ(ReadPixel(d, 5, 5), 3);
  EXPECT_EQ(ReadPixel(d, 6, 5), 4);
}

TEST(ColourTables, RampFromSixteenToThirtyOne) {
  Display d;
  SetColour(d, 16, 0, 0, 0);
  SetColour(d, 31, 63, 63, 63);
  SetColour(d, 32, 1, 2, 3);
  ColourRamp(d, 16, 31);
  const struct {
    int index, level;
  } expected[] = {{16, 0}, {17, 4}, {18, 8}, {22, 25}, {30, 58}, {31, 63}};
  for (const auto& e : expected) EXPECT_EQ(GetColour(d, e.index), (Rgb{e.level, e.level, e.level})) << e.index;
  EXPECT_EQ(GetColour(d, 32), (Rgb{1, 2, 3}));
  // Falling components run down the same way.
  SetColour(d, 40, 63, 0, 30);
  SetColour(d, 44, 3, 60, 30);
  ColourRamp(d, 40, 44);
  EXPECT_EQ(GetColour(d, 41), (Rgb{48, 14, 30}));
}

TEST(ColourTables, RampBetweenNeighboursChangesNothing) {
  Display d;
  SetColour(d, 50, 0, 0, 0);
  SetColour(d, 51, 9, 9, 9);
  SetColour(d, 52, 63, 63, 63);
  const Palette before = d.palette;
  ColourRamp(d, 50, 51);
  ColourRamp(d, 51, 51);
  ColourRamp(d, 52, 50);
  EXPECT_EQ(d.palette, before);
}

}  // namespace
}  // namespace korvel
