// The grey-level filters: the weighted kernel, the 3x3 average and median,
// the contrast stretch and the grey conversion with its screen remap.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "paint/imaging/average_filter.h"
#include "paint/imaging/contrast_stretch.h"
#include "paint/imaging/grey_conversion.h"
#include "paint/imaging/median_filter.h"
#include "paint/imaging/weighted_kernel.h"
#include "tests/filter_picture.h"

namespace korvel {
namespace {

using test::FilterPicture;

// The 3x3 square around (100, 100), where the single-pixel cases stand.
constexpr Rect kAroundCentre{99, 99, 101, 101};

// Every 3x3 operation, as the menu calls it.
struct NamedFilter {
  std::string name;
  std::function<void(FilterPicture&, Rect)> run;
};

std::vector<NamedFilter> ThreeByThreeFilters() {
  std::vector<NamedFilter> filters;
  filters.push_back({"kernel 12", [](FilterPicture& f, Rect r) { WeightedKernel(KernelWeights(12), f.in(r), f.out(r)); }});
  filters.push_back({"kernel 4", [](FilterPicture& f, Rect r) { WeightedKernel(KernelWeights(4), f.in(r), f.out(r)); }});
  filters.push_back({"average", [](FilterPicture& f, Rect r) { AverageFilter(255, f.in(r), f.out(r)); }});
  filters.push_back({"median", [](FilterPicture& f, Rect r) { MedianFilter(f.in(r), f.out(r)); }});
  return filters;
}

// A picture where every 3x3 filter changes something: noise.
FilterPicture Noisy() {
  FilterPicture f;
  for (int i = 0; i < ScreenBytes; ++i) f.source[i] = static_cast<std::uint8_t>((i * 7919) % 251);
  f.ShowSource();
  return f;
}

TEST(GreyFilters, EmptyInteriorWritesNothingEvenAtTheScreenEdges) {
  const Rect regions[] = {{0, 0, 1, 199},   {318, 0, 319, 199}, {0, 0, 319, 1}, {0, 198, 319, 199},
                            {10, 10, 11, 50}, {10, 10, 50, 11},   {5, 5, 5, 5}};
  for (const auto& filter : ThreeByThreeFilters())
    for (const Rect& r : regions) {
      FilterPicture f = Noisy();
      f.target.fill(3);  // anything written would show
      filter.run(f, r);
      for (int i = 0; i < ScreenBytes; ++i)
        ASSERT_EQ(f.target[i], 3) << filter.name << " region " << r.x1 << "," << r.y1 << "-" << r.x2 << "," << r.y2;
    }
}

TEST(GreyFilters, OnlyTheInteriorIsWrittenAndNeighboursComeFromTheSource) {
  for (const auto& filter : ThreeByThreeFilters()) {
    FilterPicture f = Noisy();
    filter.run(f, {0, 0, 319, 199});
    const Screen whole = f.target;
    // A screen that no longer matches the picture must not change the result.
    f.target.fill(3);
    filter.run(f, {40, 30, 60, 50});
    for (int y = 0; y < ScreenHeight; ++y)
      for (int x = 0; x < ScreenWidth; ++x) {
        const bool inside = x > 40 && x < 60 && y > 30 && y < 50;
        ASSERT_EQ(f.shown(x, y), inside ? whole[y * ScreenWidth + x] : 3) << filter.name << " " << x << "," << y;
      }
  }
}

// What each kernel makes of six small pictures: flat, a step from dark to
// bright in each of four directions, and a lone bright speck. Kernels 4 to 7
// each answer one step only, the Laplacian (8) only the speck, and 9 to 12
// add the picture itself once to four times.
TEST(WeightedKernel, EachKernelAnswersItsOwnEdge) {
  const std::initializer_list<int> pictures[] = {
      {10, 10, 10, 10, 10, 10, 10, 10, 10},  // flat
      {0, 0, 0, 10, 10, 10, 20, 20, 20},     // dark above bright
      {20, 20, 20, 10, 10, 10, 0, 0, 0},     // bright above dark
      {0, 10, 20, 0, 10, 20, 0, 10, 20},     // dark left of bright
      {20, 10, 0, 20, 10, 0, 20, 10, 0},     // bright left of dark
      {0, 0, 0, 0, 10, 0, 0, 0, 0},          // a speck
  };
  struct Case {
    int kernel;
    std::array<int, 6> answers;  // for the six pictures in turn
  };
  const Case cases[] = {
      {4, {0, 60, 0, 0, 0, 0}},        {5, {0, 0, 60, 0, 0, 0}},        {6, {0, 0, 0, 60, 0, 0}},
      {7, {0, 0, 0, 0, 60, 0}},        {8, {0, 0, 0, 0, 0, 80}},        {9, {10, 10, 10, 10, 10, 90}},
      {10, {20, 20, 20, 20, 20, 100}}, {11, {30, 30, 30, 30, 30, 110}}, {12, {40, 40, 40, 40, 40, 120}},
  };
  for (const Case& c : cases)
    for (std::size_t i = 0; i < std::size(pictures); ++i) {
      FilterPicture f;
      f.PutNeighbourhood(100, 100, pictures[i]);
      f.ShowSource();
      WeightedKernel(KernelWeights(c.kernel), f.in(kAroundCentre), f.out(kAroundCentre));
      EXPECT_EQ(f.shown(100, 100), c.answers[i]) << "kernel " << c.kernel << " picture " << i;
    }
  // Numbers outside 4 to 12 take the nearest kernel.
  EXPECT_EQ(KernelWeights(2), KernelWeights(4));
  EXPECT_EQ(KernelWeights(20), KernelWeights(12));
}

TEST(WeightedKernel, SumsAndClamps) {
  struct Case {
    const char* what;
    int kernel;
    std::initializer_list<int> neighbourhood;
    int expected;
  };
  const Case cases[] = {
      {"Laplacian of a flat area", 8, {90, 90, 90, 90, 90, 90, 90, 90, 90}, 0},
      {"kernel 9 keeps a flat area", 9, {90, 90, 90, 90, 90, 90, 90, 90, 90}, 90},
      {"kernel 12 on a flat area: weights sum to 4", 12, {10, 10, 10, 10, 10, 10, 10, 10, 10}, 40},
      {"clamped high", 12, {0, 0, 0, 0, 255, 0, 0, 0, 0}, 255},
      {"bright over dark is negative: clamped to 0", 4, {200, 200, 200, 100, 100, 100, 0, 0, 0}, 0},
      {"dark over bright", 4, {0, 0, 0, 100, 100, 100, 60, 70, 80}, 210},
      {"signed sum", 6, {10, 0, 20, 10, 0, 20, 10, 0, 20}, 30},
  };
  for (const Case& c : cases) {
    FilterPicture f;
    f.PutNeighbourhood(100, 100, c.neighbourhood);
    f.ShowSource();
    WeightedKernel(KernelWeights(c.kernel), f.in(kAroundCentre), f.out(kAroundCentre));
    EXPECT_EQ(f.shown(100, 100), c.expected) << c.what;
  }
}

TEST(AverageFilter, SumPlusOneDivNineWithinTheMinimum) {
  struct Case {
    const char* what;
    int minimum;
    std::initializer_list<int> neighbourhood;
    int expected;  // KeepPixel: not written
  };
  const Case cases[] = {
      {"nine 100s: 901 div 9", 255, {100, 100, 100, 100, 100, 100, 100, 100, 100}, 100},
      {"nine 1s: 10 div 9", 255, {1, 1, 1, 1, 1, 1, 1, 1, 1}, 1},
      {"8 among zeros: 9 div 9", 255, {0, 0, 0, 0, 8, 0, 0, 0, 0}, 1},
      {"eight 255s around 0: 2041 div 9", 255, {255, 255, 255, 255, 0, 255, 255, 255, 255}, 226},
      {"difference 7 is not below 7", 7, {0, 0, 0, 0, 8, 0, 0, 0, 0}, KeepPixel},
      {"difference 7 is below 8", 8, {0, 0, 0, 0, 8, 0, 0, 0, 0}, 1},
      {"minimum 1 writes only an equal average", 1, {10, 20, 30, 40, 50, 60, 70, 80, 90}, 50},
      {"minimum 1 leaves a near-flat pixel", 1, {11, 11, 11, 11, 10, 11, 11, 11, 11}, KeepPixel},
  };
  for (const Case& c : cases) {
    FilterPicture f;
    f.PutNeighbourhood(100, 100, c.neighbourhood);
    f.target.fill(3);
    AverageFilter(c.minimum, f.in(kAroundCentre), f.out(kAroundCentre));
    EXPECT_EQ(f.shown(100, 100), c.expected == KeepPixel ? 3 : c.expected) << c.what;
  }
}

TEST(MedianFilter, FifthOfTheSortedNine) {
  struct Case {
    std::initializer_list<int> neighbourhood;
    int expected;
  };
  const Case cases[] = {
      {{0, 0, 0, 0, 255, 255, 255, 255, 255}, 255},
      {{255, 255, 255, 255, 0, 0, 0, 0, 0}, 0},
      {{0, 0, 0, 0, 255, 0, 0, 0, 0}, 0},  // a speck vanishes
      {{9, 1, 8, 2, 7, 3, 6, 4, 5}, 5},
      {{200, 10, 10, 200, 10, 200, 200, 10, 50}, 50},
  };
  for (const Case& c : cases) {
    FilterPicture f;
    f.PutNeighbourhood(100, 100, c.neighbourhood);
    f.ShowSource();
    MedianFilter(f.in(kAroundCentre), f.out(kAroundCentre));
    EXPECT_EQ(f.shown(100, 100), c.expected);
  }
}

// Over a noisy picture every interior pixel is the middle one of its nine
// neighbours put in order.
TEST(MedianFilter, MiddleOfTheNineEverywhere) {
  FilterPicture f = Noisy();
  for (int i = 0; i < ScreenBytes; i += 7) f.source[i] = static_cast<std::uint8_t>(f.source[i] / 3);  // some repeats
  f.ShowSource();
  MedianFilter(f.in(), f.out());
  for (int y = 1; y < ScreenHeight - 1; ++y)
    for (int x = 1; x < ScreenWidth - 1; ++x) {
      std::array<int, 9> nine{};
      for (int i = 0; i < 9; ++i) nine[i] = f.at(x + i % 3 - 1, y + i / 3 - 1);
      std::sort(nine.begin(), nine.end());
      ASSERT_EQ(f.shown(x, y), nine[4]) << x << "," << y;
    }
}

// A region (10,10)-(29,19) of 200 pixels, `count` of each level.
FilterPicture LevelsInRegion(std::initializer_list<std::pair<int, int>> levelCounts, int rest) {
  FilterPicture f(rest);
  int n = 0;
  for (const auto& [level, count] : levelCounts)
    for (int i = 0; i < count; ++i, ++n) f.at(10 + n % 20, 10 + n / 20) = static_cast<std::uint8_t>(level);
  f.ShowSource();
  return f;
}
constexpr Rect kLevelsRegion{10, 10, 29, 19};

TEST(ContrastStretch, LevelsFortyToEightyOverTheWholeRange) {
  FilterPicture f = LevelsInRegion({{40, 5}, {41, 5}, {60, 5}, {79, 5}, {80, 5}}, 60);
  const auto table = ContrastTable(1, f.in(kLevelsRegion));
  ASSERT_TRUE(table.has_value());
  struct Case {
    int level, mapped;
  };
  // r = 40: level 40 takes the first step, 256 div 40.
  const Case cases[] = {{0, 0}, {39, 0}, {40, 6}, {41, 12}, {60, 134}, {78, 249}, {79, 255}, {80, 255}, {81, 255}, {255, 255}};
  for (const Case& c : cases) EXPECT_EQ((*table)[c.level], c.mapped) << c.level;

  // The whole region is rewritten, border included; nothing outside it.
  f.at(0, 0) = 80;
  f.ShowSource();
  ContrastStretch(1, f.in(kLevelsRegion), f.out(kLevelsRegion));
  EXPECT_EQ(f.shown(10, 10), 6);
  EXPECT_EQ(f.shown(29, 19), 134);  // the last pixel, level 60
  EXPECT_EQ(f.shown(0, 0), 80);
  EXPECT_EQ(f.shown(30, 10), 60);
}

TEST(ContrastStretch, LevelsBelowTheMinimumCountDoNotSetTheEnds) {
  // Level 20 occurs twice and level 200 three times: with minimum 3 the
  // range is 50 to 200; 20 goes to black.
  FilterPicture f = LevelsInRegion({{20, 2}, {50, 3}, {200, 3}, {220, 2}}, 100);
  const auto table = ContrastTable(3, f.in(kLevelsRegion));
  ASSERT_TRUE(table.has_value());
  EXPECT_EQ((*table)[20], 0);
  EXPECT_EQ((*table)[50], 256 / 150);
  EXPECT_EQ((*table)[100], 51 * 256 / 150);
  EXPECT_EQ((*table)[200], 255);
  EXPECT_EQ((*table)[220], 255);
}

TEST(ContrastStretch, OneLevelOnlyBecomesWhite) {
  FilterPicture f = LevelsInRegion({}, 100);
  const auto table = ContrastTable(1, f.in(kLevelsRegion));
  ASSERT_TRUE(table.has_value());
  EXPECT_EQ((*table)[100], 255);  // r = 1
  EXPECT_EQ((*table)[99], 0);
}

TEST(ContrastStretch, WithoutBothEndsTheRegionIsLeftAlone) {
  struct Case {
    const char* what;
    int fill, minimum;
  };
  // Level 0 is never the low end and level 255 alone gives no low end; no
  // level occurs 201 times in 200 pixels.
  const Case cases[] = {{"all 0", 0, 1}, {"all 255", 255, 1}, {"all 1", 1, 1}, {"minimum too high", 100, 201},
                        {"minimum 256", 100, 256}};
  for (const Case& c : cases) {
    FilterPicture f = LevelsInRegion({}, c.fill);
    EXPECT_FALSE(ContrastTable(c.minimum, f.in(kLevelsRegion)).has_value()) << c.what;
    f.target.fill(3);
    ContrastStretch(c.minimum, f.in(kLevelsRegion), f.out(kLevelsRegion));
    EXPECT_EQ(f.shown(15, 15), 3) << c.what;
  }
}

// A palette with a few known colours and the rest a dim red.
Display ConversionPalette() {
  Display d;
  for (int i = 0; i < PaletteEntries; ++i) SetColour(d, i, 20, 0, 0);
  SetColour(d, 1, 63, 63, 63);
  SetColour(d, 2, 0, 0, 0);
  SetColour(d, 3, 10, 40, 63);  // luminance 300 + 2360 + 693 = 3353
  return d;
}

TEST(GreyConversion, FullPaletteRamps) {
  struct Case {
    int stretch;
    int entry;
    int grey;
  };
  const Case cases[] = {
      {64, 0, 0},    {64, 3, 0},    {64, 4, 1},    {64, 252, 63},  {64, 255, 63}, {32, 7, 0},  {32, 8, 2},
      {32, 255, 62}, {16, 15, 0},   {16, 16, 4},   {16, 255, 60},  {16, 128, 32},
  };
  for (const Case& c : cases) {
    Display d = ConversionPalette();
    HandOverBlock h;
    ByteTable table{};
    GreyConversion(d, h, c.stretch, table);
    EXPECT_EQ(GetColour(d, c.entry), (Rgb{c.grey, c.grey, c.grey})) << c.stretch << " entry " << c.entry;
    // The table is four times the luminance level, whatever the stretch.
    EXPECT_EQ(table[1], 252);
    EXPECT_EQ(table[2], 0);
    EXPECT_EQ(table[3], 4 * 33);
    EXPECT_EQ(table[9], 4 * 6);  // (20, 0, 0): 600 div 100
  }
}

TEST(GreyConversion, RampInARangeOnly) {
  struct Case {
    int stretch, first, last;
    int mappedWhite, mappedMiddle;  // entries 1 (63,63,63) and 3
  };
  const Case cases[] = {{128, 16, 31, 31, 16 + 3353 / 400}, {256, 32, 63, 63, 32 + 3353 / 200},
                        {512, 64, 127, 127, 64 + 3353 / 100}};
  for (const Case& c : cases) {
    Display d = ConversionPalette();
    const Palette before = d.palette;
    HandOverBlock h;
    ByteTable table{};
    GreyConversion(d, h, c.stretch, table);
    EXPECT_EQ(h.BarFirst1, c.first);
    EXPECT_EQ(h.BarFirst2, c.last);
    EXPECT_EQ(table[1], c.mappedWhite);
    EXPECT_EQ(table[2], c.first);
    EXPECT_EQ(table[3], c.mappedMiddle);
    for (int i = 0; i < PaletteEntries; ++i) {
      EXPECT_TRUE(table[i] >= c.first && table[i] <= c.last) << i;
      if (i >= c.first && i <= c.last) continue;
      for (int k = 0; k < 3; ++k) EXPECT_EQ(d.palette[3 * i + k], before[3 * i + k]) << i;
    }
    EXPECT_EQ(GetColour(d, c.first), (Rgb{0, 0, 0}));
    EXPECT_EQ(GetColour(d, c.last), (Rgb{63, 63, 63}));
  }
  // The ramp between black and white in 16-31: step 63.01 / 15.01.
  Display d = ConversionPalette();
  HandOverBlock h;
  ByteTable table{};
  GreyConversion(d, h, 128, table);
  EXPECT_EQ(GetColour(d, 17), (Rgb{4, 4, 4}));
  EXPECT_EQ(GetColour(d, 22), (Rgb{25, 25, 25}));
  EXPECT_EQ(GetColour(d, 30), (Rgb{58, 58, 58}));
}

TEST(GreyConversion, RemapScreenRewritesEveryByte) {
  Screen screen{};
  for (int i = 0; i < ScreenBytes; ++i) screen[i] = static_cast<std::uint8_t>(i);
  ByteTable table{};
  for (int i = 0; i < 256; ++i) table[i] = static_cast<std::uint8_t>(255 - i);
  MapPixels(ScreenView(screen), ScreenView(screen), table);
  for (int i = 0; i < ScreenBytes; ++i) ASSERT_EQ(screen[i], 255 - i % 256) << i;
}

}  // namespace
}  // namespace korvel
